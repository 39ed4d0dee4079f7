#!/usr/bin/env bash
# Configures and builds the tree. Usage: scripts/build.sh [debug|sanitize|release] [ninja targets...]
#   debug     build/debug        Debug
#   sanitize  build/sanitize     Debug with AddressSanitizer + UndefinedBehaviorSanitizer
#   release   build/release      RelWithDebInfo
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:-sanitize}
shift || true
case "$kind" in
    debug) dir=build/debug; args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    sanitize) dir=build/sanitize; args=(-DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON) ;;
    release) dir=build/release; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    *) echo "usage: $0 [debug|sanitize|release] [targets...]" >&2; exit 2 ;;
esac
# The compiler cache hits across checkouts: paths under the source root are hashed relative to it,
# and the working folder is left out of the hash.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
# The precompiled headers are cached too (the cache's manual asks for this sloppiness), so a
# second checkout gets the first one's headers back, and every unit compiled with them hits.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
cmake -S "$top" -B "$top/$dir" -G Ninja "${args[@]}" ${TARVEX_CMAKE_ARGS:-} >/dev/null
cmake --build "$top/$dir" --parallel "${TARVEX_JOBS:-$(nproc)}" ${@:+--target "$@"}

#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers and runs the whole test suite.
# Extra arguments go to ctest (for example: scripts/test.sh -L foundation).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
start=$(date +%s)
bash "$top/scripts/build.sh" sanitize
built=$(date +%s)
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --test-dir "$top/build/sanitize" --parallel "${TARVEX_JOBS:-$(nproc)}" --no-tests=error "$@" || status=$?
done_at=$(date +%s)
echo "build time: $((built - start)) s, test time: $((done_at - built)) s"
exit $status

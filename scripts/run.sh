#!/usr/bin/env bash
# Installs what is needed, builds the product and runs it on its embedded default.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh" release
bin="$top/build/release/bin"
if [[ -x "$bin/tarvex-standins" ]]; then
    data=${TARVEX_DATA_DIR:-$top/build/release/standins-data}
    mkdir -p "$data"
    echo "Starting the stand-in servers (data in $data); stop with Ctrl-C."
    exec "$bin/tarvex-standins" --data-dir "$data" --fixtures "$top/standins/fixtures" \
        --hqu-fixtures "$top/standins/hqu/fixtures" "$@"
fi
echo "Built (build/release):"
sed 's/^/  /' "$top/build/release/tarvex-targets.txt"

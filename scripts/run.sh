#!/usr/bin/env bash
# Installs what is needed, builds the console and the stand-in servers, and runs the console
# against them: tarvex-standins (data server 8123, HqU 8122, web service 8121, with the sample
# data) in the background, then TarvexEx logged in as the sample administrator, showing its main
# frame with the sample's device tree. With DISPLAY set the frame is an X11 window and the run
# lasts until the operator closes it. Without DISPLAY the console runs on the headless screen
# (1280 x 800), writes the desktop to build/release/tarvex-main-frame.png once the monitor tree is
# built, closes and exits with 0. The stand-ins stop with it, also on Ctrl-C or a failure.
# Arguments go to TarvexEx after the login options (for example --exit-after-load, or --verbose
# to see the libraries' trace lines, which otherwise go to build/release/bin/log/trace*.log).
# TARVEX_GENERATE=N (with TARVEX_GENERATE_DAYS=D) adds N generated objects and D days of records
# to a new data folder (tarvex-standins --generate; best with a TARVEX_DATA_DIR of its own).
# TARVEX_FIXTURE_SETS="netconfig ..." loads those sets of standins/fixtures over the sample into a
# new data folder (the network-configuration pane's devices and versions live in "netconfig", the
# switch ports' day of one-minute records and the view charting them in "interface_day").
# The console's texts follow the environment's locale (LANG=zh_CN.UTF-8 shows Chinese; an
# English or unset locale English) unless config.ini's [Client] language names one.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh" release TarvexEx tarvex-standins tarvex-wmic InstrumentView
bin="$top/build/release/bin"
# Programs the console and its plug-ins start by their Windows names: InstrumentView's
# "wmic.exe" is tarvex-wmic over the sample WMI host (outside/wmic/fixtures).
if [[ -z "${TARVEX_PROGRAM_MAP:-}" ]]; then
    export TARVEX_PROGRAM_MAP="$top/build/release/program-map.txt"
    echo "wmic.exe = $bin/tarvex-wmic --fixtures $top/outside/wmic/fixtures" >"$TARVEX_PROGRAM_MAP"
fi
data=${TARVEX_DATA_DIR:-$top/build/release/standins-data}
log="$top/build/release/standins.log"
mkdir -p "$data"

# Both run in the background (so a signal reaches this script at once, and a background job
# ignores the terminal's Ctrl-C); the exit stops whichever still runs.
standins=
console=
stop_all() {
    if [[ -n "$console" ]] && kill -0 "$console" 2>/dev/null; then
        kill -TERM "$console" 2>/dev/null || true
        wait "$console" 2>/dev/null || true
    fi
    if [[ -n "$standins" ]] && kill -0 "$standins" 2>/dev/null; then
        kill -TERM "$standins" 2>/dev/null || true
        wait "$standins" 2>/dev/null || true
        echo "run.sh: the stand-in servers stopped"
    fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

generate=()
sets=(--fixtures "$top/standins/fixtures")
for set in ${TARVEX_FIXTURE_SETS:-}; do
    if [[ ! "$set" =~ ^[A-Za-z0-9_-]+$ || ! -d "$top/standins/fixtures/$set" ]]; then
        echo "run.sh: TARVEX_FIXTURE_SETS names no fixture set of standins/fixtures: $set" >&2
        exit 2
    fi
    sets+=(--fixtures "$top/standins/fixtures/$set")
done
wait_tenths=600
if [[ -n "${TARVEX_GENERATE:-}" ]]; then
    generate=(--generate "$TARVEX_GENERATE" --generate-days "${TARVEX_GENERATE_DAYS:-0}")
    wait_tenths=6000
fi
"$bin/tarvex-standins" --data-dir "$data" "${sets[@]}" \
    --hqu-fixtures "$top/standins/hqu/fixtures" "${generate[@]}" >"$log" 2>&1 &
standins=$!
# Ready once the last of the three services listens (at most 60 s; 10 minutes when generating).
for ((i = 0; i < wait_tenths; ++i)); do
    grep -q "web service listening on" "$log" && break
    if ! kill -0 "$standins" 2>/dev/null; then
        echo "run.sh: tarvex-standins did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! grep -q "web service listening on" "$log"; then
    echo "run.sh: tarvex-standins is not listening after $((wait_tenths / 10)) s (log: $log)" >&2
    exit 1
fi
grep -e "listening on" -e "generated" "$log" | sed 's/^/run.sh: /'
echo "run.sh: data in $data, the stand-ins' log in $log"

# The sample administrator (standins/fixtures/README.md).
shot=()
if [[ -z "${DISPLAY:-}" ]]; then
    shot=(--screenshot "$top/build/release/tarvex-main-frame.png")
    echo "run.sh: no DISPLAY: the main frame goes to ${shot[1]}"
fi
"$bin/TarvexEx" -a 127.0.0.1 -u admin -sc admin "${shot[@]}" "$@" &
console=$!
status=0
wait "$console" || status=$?
console=
echo "run.sh: TarvexEx exited with $status"
exit "$status"

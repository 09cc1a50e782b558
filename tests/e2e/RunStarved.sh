#!/usr/bin/env bash
# Runs dorvane-sim with busy processes beside it, four per core, so that the monitors'
# threads and the room's wait for the CPU as on a loaded machine; the summary must show no
# wrong click and every monitor ended. The busy processes end with the script, whatever way
# it ends. Usage: RunStarved.sh DORVANE_SIM [dorvane-sim options...]
set -euo pipefail
sim=$1
shift
busy=()
stop_busy() {
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap stop_busy EXIT
for ((i = 0; i < 4 * $(nproc); i++)); do
    (while :; do :; done) &
    busy+=("$!")
done
summary=$("$sim" "$@")
echo "$summary"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for expected in '"wrong":0' '"monitorsLeft":0'; do
    if [[ $summary != *"$expected"* ]]; then
        echo "starved run: the summary does not show $expected" >&2
        exit 1
    fi
done

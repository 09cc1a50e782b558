#!/usr/bin/env bash
# Sets up what is missing, builds, and runs Dorvane on the simulated poker room, headless:
# one JSON line per event (hands dealt, clicks, alerts, monitors starting and ending) and a
# summary line at the end. Arguments, if any, go to dorvane-sim instead of the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh build
if [ "$#" -eq 0 ]; then
    # Two Mansion tables and a watch-only one, ten hands each, time five times faster.
    set -- --tables 2 --hands 10 --speed 5
fi
exec build/tools/sim/dorvane-sim --log "$@"

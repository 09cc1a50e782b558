#!/usr/bin/env bash
# Sets up what is missing, builds, and runs Dorvane on the simulated poker room.
# With a display (X11 or Wayland): the desktop program, its windows and the simulated room's
# table windows (arguments go to dorvane). Without one: the headless run, one JSON line per
# event and a summary at the end (arguments go to dorvane-sim).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh build
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/tools/dorvane/dorvane "$@"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running the headless simulation instead."
if [ "$#" -eq 0 ]; then
    # Two Mansion tables and a watch-only one, ten hands each, time five times faster.
    set -- --tables 2 --hands 10 --speed 5
fi
exec build/tools/sim/dorvane-sim --log "$@"

#!/usr/bin/env bash
# Sets up what is missing, builds, and runs Dorvane on the simulated poker room.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh build
exec build/tools/sim/dorvane-sim --log "$@"

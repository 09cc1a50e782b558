#!/usr/bin/env bash
# Makes dorvanesetup.exe from a built dorvane.exe with NSIS (installer/dorvane.nsi), with the
# practice tables' client program dorvane-simclient.exe, which must lie beside PROGRAM_FILE
# (where the build puts it and where `dorvane.exe --simulated` looks for it).
# Usage: scripts/make-setup.sh PROGRAM_FILE VERSION OUTPUT_FILE [MAKENSIS_DEFINE...]
# (the tests give -DWAIT_STEPS=N, a shorter wait for a running program, and -DSILENT, a
# setup that installs silently when started with no parameters, as the self-update starts it:
# the unattended update test has nobody to click through the wizard; never for a release)
# VERSION must be the number the program was built with (the VERSION file, or the build's
# DORVANE_VERSION): the setup shows it and registers it in Add/Remove Programs.
set -euo pipefail
if [ $# -lt 3 ]; then
    echo "Usage: $0 PROGRAM_FILE VERSION OUTPUT_FILE [MAKENSIS_DEFINE...]" >&2
    exit 2
fi
program=$(realpath "$1")
version=$2
output=$(realpath -m "$3")
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$program" ]; then
    echo "No program file at $1" >&2
    exit 1
fi
client=$(dirname "$program")/dorvane-simclient.exe
if [ ! -f "$client" ]; then
    echo "No dorvane-simclient.exe beside $1 (the practice tables need it)" >&2
    exit 1
fi
if ! [[ $version =~ ^[1-9][0-9]{0,8}$ ]]; then
    echo "The version must be a whole number from 1 to 999999999: $version" >&2
    exit 1
fi
if ! command -v makensis >/dev/null; then
    echo "makensis is not installed (Debian: apt-get install nsis)" >&2
    exit 1
fi
mkdir -p "$(dirname "$output")"
# Written beside and then moved: a failed run leaves no half-made setup to ship.
makensis -V2 -NOCD -DVERSION="$version" -DPROGRAM_FILE="$program" -DCLIENT_FILE="$client" \
    -DOUTPUT_FILE="$output.new" \
    "$@" "$source_dir/installer/dorvane.nsi"
mv "$output.new" "$output"

#!/usr/bin/env bash
# Makes the portable zip: Dorvane\dorvane.exe and the practice tables' client program
# Dorvane\dorvane-simclient.exe (taken from beside PROGRAM_FILE) beside an empty Dorvane\data
# folder, where the program then keeps its settings.
# Usage: scripts/make-portable-zip.sh PROGRAM_FILE OUTPUT_ZIP
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "Usage: $0 PROGRAM_FILE OUTPUT_ZIP" >&2
    exit 2
fi
if [ ! -f "$1" ]; then
    echo "No program file at $1" >&2
    exit 1
fi
client=$(dirname "$1")/dorvane-simclient.exe
if [ ! -f "$client" ]; then
    echo "No dorvane-simclient.exe beside $1 (the practice tables need it)" >&2
    exit 1
fi
mkdir -p "$(dirname "$2")"
# Written beside and then moved: a failed run leaves no half-made zip to ship.
python3 - "$1" "$client" "$2.new" <<'PYTHON'
import sys, zipfile
program, client, output = sys.argv[1], sys.argv[2], sys.argv[3]
with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(program, "Dorvane/dorvane.exe")
    archive.write(client, "Dorvane/dorvane-simclient.exe")
    folder = zipfile.ZipInfo("Dorvane/data/")
    folder.external_attr = (0o40755 << 16) | 0x10  # a directory, for Unix and Windows tools
    archive.writestr(folder, b"")
PYTHON
mv "$2.new" "$2"

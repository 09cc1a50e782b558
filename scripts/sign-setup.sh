#!/usr/bin/env bash
# For the maker: signs a new setup program with minisign and writes the version file the
# program's update check reads, both beside the setup, ready to upload to the web site and
# the download server (as /dorvanesetup.exe, /dorvanesetup.exe.minisig and /update.ini).
# Usage: scripts/sign-setup.sh SETUP_FILE VERSION [SECRET_KEY_FILE]
# The secret key (default ~/.minisign/minisign.key) stays on the maker's machine; its public
# half is the program's [Update] PublicKey default.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "Usage: $0 SETUP_FILE VERSION [SECRET_KEY_FILE]" >&2
    exit 2
fi
setup=$1
version=$2
key=${3:-$HOME/.minisign/minisign.key}

if [ ! -f "$setup" ]; then
    echo "No setup file at $setup" >&2
    exit 1
fi
# The program reads the version as a decimal or "0x" hexadecimal integer.
if ! [[ $version =~ ^([0-9]+|0x[0-9A-Fa-f]+)$ ]]; then
    echo "The version must be a decimal or 0x hexadecimal integer: $version" >&2
    exit 1
fi
if [ ! -f "$key" ]; then
    echo "No secret key at $key (make one with: minisign -G -s $key)" >&2
    exit 1
fi
if ! command -v minisign >/dev/null; then
    echo "minisign is not installed (Debian: apt-get install minisign)" >&2
    exit 1
fi

folder=$(dirname "$setup")
# minisign -S writes the prehashed ("Ed") signature to SETUP_FILE.minisig.
minisign -S -s "$key" -m "$setup" -x "$setup.minisig" \
    -t "dorvane setup version $version, $(basename "$setup")"
printf '[Program]\r\nVersion=%s\r\n' "$version" >"$folder/update.ini"
echo "Signed $setup; wrote $setup.minisig and $folder/update.ini (version $version)."

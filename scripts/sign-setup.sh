#!/usr/bin/env bash
# For the maker: signs a new setup program with minisign and writes the version file the
# program's update check reads, both beside the setup, ready to upload to the web site and
# the download server (as /dorvanesetup.exe, /dorvanesetup.exe.minisig and /update.ini).
# Usage: scripts/sign-setup.sh SETUP_FILE [VERSION [SECRET_KEY_FILE]]
# VERSION defaults to the VERSION file's, the number scripts/make-release.sh built.
# The signature's trusted comment names the version and the served file name
# ("timestamp:<seconds>\tfile:dorvanesetup.exe\tversion:<VERSION>"): the program starts a
# setup only when that version is the one update.ini announces and newer than its own, so a
# validly signed older setup cannot be served as an update. The secret key (default
# ~/.minisign/minisign.key) stays on the maker's machine; its public half is built into the
# program (src/update/MakerPublicKey.cpp).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "Usage: $0 SETUP_FILE [VERSION [SECRET_KEY_FILE]]" >&2
    exit 2
fi
setup=$1
if [ $# -ge 2 ]; then
    version=$2
else
    version=$(tr -d ' \t\r\n' <"$(dirname "$0")/../VERSION")
fi
key=${3:-$HOME/.minisign/minisign.key}

if [ ! -f "$setup" ]; then
    echo "No setup file at $setup" >&2
    exit 1
fi
# The program reads the version as a decimal or "0x" hexadecimal integer; 0 is no version.
if ! [[ $version =~ ^([0-9]+|0x[0-9A-Fa-f]+)$ ]] || [ $((version)) -eq 0 ]; then
    echo "The version must be a decimal or 0x hexadecimal integer above 0: $version" >&2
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
comment=$(printf 'timestamp:%s\tfile:dorvanesetup.exe\tversion:%s' "$(date +%s)" "$version")
# minisign -S writes the prehashed ("ED") signature to SETUP_FILE.minisig. Written beside
# and then moved, so that a failed run leaves no half-written file to upload.
minisign -S -s "$key" -m "$setup" -x "$setup.minisig.new" -t "$comment"
printf '[Program]\r\nVersion=%s\r\n' "$version" >"$folder/update.ini.new"
mv "$setup.minisig.new" "$setup.minisig"
mv "$folder/update.ini.new" "$folder/update.ini"
echo "Signed $setup as version $version; wrote $setup.minisig and $folder/update.ini."

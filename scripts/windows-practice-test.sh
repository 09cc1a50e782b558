#!/usr/bin/env bash
# The practice tables as a new Windows user gets them, in a fresh Wine prefix of its own: the
# setup installed silently, then the program its "Dorvane practice tables" Start menu entry
# points at, started with the entry's own arguments and a scripted user, must play 2 tables x
# 5 hands with no wrong click, no missed hand, no kept hand without its alert and exit code 0;
# the client programs go below %LOCALAPPDATA%\Dorvane\practice, nothing into Program Files or
# elsewhere on drive C:. Then the portable zip's dorvane.exe --simulated the same. Headless
# (null graphics driver, no sound).
# Usage: scripts/windows-practice-test.sh PROGRAM_FILE VERSION
# (dorvane.exe with dorvane-simclient.exe beside it, as the build leaves them)
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "Usage: $0 PROGRAM_FILE VERSION" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$2
# shellcheck source=scripts/wine-common.sh
source "$source_dir/scripts/wine-common.sh"
wine_work_folder dorvane-practice-test "mscoree,mshtml,winealsa.drv,winepulse.drv="
wine_stop_at_exit

step "setup program and portable zip of version $version"
strip_program "$1" "$work/dorvane.exe"
strip_simulated_client "$1"
bash "$source_dir/scripts/make-setup.sh" "$work/dorvane.exe" "$version" "$work/setup.exe"
bash "$source_dir/scripts/make-portable-zip.sh" "$work/dorvane.exe" "$work/portable.zip"

step "fresh Wine prefix"
wine_headless_prefix win10
drive_c=$WINEPREFIX/drive_c
practice=$drive_c/users/${USER:-$(id -un)}/AppData/Local/Dorvane/practice

step "silent install"
"$wine_bin" "$work/setup.exe" /S </dev/null >/dev/null 2>&1 || fail "the setup failed"
"$wineserver_bin" -w
installed=$drive_c/Program\ Files/Dorvane
[ -f "$installed/dorvane-simclient.exe" ] || fail "dorvane-simclient.exe not installed"
entry=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Dorvane\ practice\ tables.lnk
[ -f "$entry" ] || fail "no Start menu entry \"Dorvane practice tables\""
# What drive C: holds before the practice tables first run: afterwards only the user's folders
# (the practice folder, the settings, the decision log) may have more.
(cd "$drive_c" && find . -maxdepth 3 | sort) >"$work/installed.txt"

# The entry's target and arguments, read from the shell link file.
read_link() {
    python3 - "$1" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
at = 76
if flags & 0x1:  # the item id list
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & 0x2:  # the link info, with the local path
    size, header, info_flags, _, local = struct.unpack_from("<IIIII", data, at)
    if info_flags & 0x1:
        target = data[at + local:data.index(b"\0", at + local)].decode("latin-1")
    at += size
strings = []
for bit in (0x4, 0x8, 0x10, 0x20):  # name, relative path, working folder, arguments
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        width = 2 if flags & 0x80 else 1
        text = data[at:at + count * width]
        strings.append((bit, text.decode("utf-16-le" if width == 2 else "latin-1")))
        at += count * width
arguments = dict(strings).get(0x20, "")
print(target)
print(arguments)
PYTHON
}
mapfile -t link < <(read_link "$entry")
[ "${link[0]}" = 'C:\Program Files\Dorvane\dorvane.exe' ] ||
    fail "the practice entry points at \"${link[0]}\""
[ "${link[1]}" = "--simulated" ] || fail "the practice entry's arguments are \"${link[1]}\""

# Plays the practice tables with the scripted user and checks the summary line and exit code.
play() { # windows-program-path arguments...
    local code=0
    "$wine_bin" "$@" --script --tables 2 --hands 5 --speed 3 --seed 7 </dev/null \
        2>"$work/stderr.txt" | tr -d '\r' >"$work/stdout.txt" || code=$?
    "$wineserver_bin" -w
    [ "$code" -eq 0 ] || fail "$1 ended with code $code: $(cat "$work/stderr.txt" "$work/stdout.txt")"
    local summary
    summary=$(tail -n 1 "$work/stdout.txt")
    echo "$summary"
    for wanted in '"hands":10,' '"keptUnalerted":0,' '"missed":0,' '"monitorsLeft":0,' \
        '"wrong":0'; do
        grep -qF "$wanted" <<<"$summary" || fail "$1: $wanted not in the summary: $summary"
    done
}

step "the installed practice tables, as the Start menu entry starts them"
play "${link[0]}" "${link[1]}"
[ -f "$practice/Program Files/MANSION/Villa/Mansion.exe" ] ||
    fail "the practice client is not in the user's local application data"
(cd "$drive_c" && find . -maxdepth 3 | sort) >"$work/after.txt"
new=$(comm -13 "$work/installed.txt" "$work/after.txt" | grep -v '^./users' || true)
[ -z "$new" ] || fail "the practice tables wrote outside the user's folders: $new"
[ ! -e "$drive_c/Program Files/MANSION" ] && [ ! -e "$drive_c/Games" ] ||
    fail "the practice tables wrote into Program Files or C:\\Games"

step "the portable zip's practice tables"
python3 -m zipfile -e "$work/portable.zip" "$drive_c/Portable"
play 'C:\Portable\Dorvane\dorvane.exe' --simulated

step "the silent uninstaller removes the practice client's copies and nothing else"
mkdir -p "$practice/Games/OtherApp"
echo "the user's own" >"$practice/Games/OtherApp/notes.txt"
"$wine_bin" "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
"$wineserver_bin" -w
[ ! -e "$practice/Program Files" ] || fail "the practice client's copies are still there"
[ ! -e "$entry" ] || fail "the practice tables' Start menu entry is still there"
[ -f "$practice/Games/OtherApp/notes.txt" ] || fail "the uninstaller removed a file of the user's"

echo "The practice tables work from the setup and from the portable zip."

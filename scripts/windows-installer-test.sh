#!/usr/bin/env bash
# The release files under Wine, in a fresh Wine prefix of its own. The portable zip: the
# program keeps its settings in the zip's data folder. The setup program: a silent install; the
# installed dorvane.exe writes its version into the user's settings; a setup that gives up
# waiting for the running program changes nothing; a silent upgrade to the next version,
# started while the old one runs, waits for it to end and keeps the user's changed settings
# and nicknames; the upgraded program writes the next version; the older setup then refuses
# with code 3 and changes nothing; the silent uninstaller removes the program, its Start menu
# entry and its Add/Remove Programs entry and leaves the settings. Headless (null graphics
# driver, no sound).
# Usage: scripts/windows-installer-test.sh PROGRAM_FILE NEXT_PROGRAM_FILE DRIVER VERSION
# (the two builds of dorvane.exe: VERSION and VERSION + 1; DRIVER: dorvane-update-driver.exe,
# which reads and answers the older setup's message box).
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "Usage: $0 PROGRAM_FILE NEXT_PROGRAM_FILE DRIVER VERSION" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
driver=$(realpath "$3")
version=$4
next_version=$((version + 1))
# shellcheck source=scripts/wine-common.sh
source "$source_dir/scripts/wine-common.sh"
wine_work_folder dorvane-installer-test
wine_stop_at_exit

step "setup programs for versions $version and $next_version"
make_two_setups "$1" "$2" "$version" "$next_version"
# The same, with a two-second wait for a running program instead of a minute.
bash "$source_dir/scripts/make-setup.sh" "$work/dorvane-$next_version.exe" "$next_version" \
    "$work/setup-$next_version-impatient.exe" -DWAIT_STEPS=4
bash "$source_dir/scripts/make-portable-zip.sh" "$work/dorvane-$version.exe" "$work/portable.zip"

step "fresh Wine prefix"
# Windows 10: on Windows 6.x the program first shows a reminder box that waits for a click.
wine_headless_prefix win10

drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Dorvane
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Dorvane.lnk
settings=$drive_c/users/${USER:-$(id -un)}/AppData/Roaming/dorvane/dorvane.ini
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvane'

# Runs a setup program or uninstaller and waits for it and everything it started.
run_setup() { # expected-exit-code program arguments...
    local expected=$1 code=0
    shift
    "$wine_bin" "$@" </dev/null >/dev/null 2>&1 || code=$?
    "$wineserver_bin" -w
    [ "$code" -eq "$expected" ] || fail "$* ended with code $code, expected $expected"
}

# Starts the installed program as the Start menu entry would and waits until it has written the
# expected version into the user's settings.
start_installed_program() { # version
    start_and_wait_for_version 'C:\Program Files\Dorvane\dorvane.exe' "$settings" "$1"
}

stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    "$wineserver_bin" -w
}

step "the portable program keeps its settings in its data folder"
python3 -m zipfile -e "$work/portable.zip" "$drive_c/Portable"
start_and_wait_for_version 'C:\Portable\Dorvane\dorvane.exe' "$drive_c/Portable/Dorvane/data/dorvane.ini" \
    "$version"
stop_program
[ ! -e "$settings" ] || fail "the portable program wrote into the user's application data"

step "silent install of version $version"
run_setup 0 "$work/setup-$version.exe" /S
cmp -s "$installed/dorvane.exe" "$work/dorvane-$version.exe" || fail "dorvane.exe not installed"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start menu entry"
[ ! -e "$installed/data" ] || fail "the setup made a data folder in Program Files"
"$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$version" ||
    fail "not registered in Add/Remove Programs with version $version"

step "the installed program writes Version=$version into the user's settings"
start_installed_program "$version"
stop_program
# The user's own choices since: a setting and a nickname.
printf '[Settings]\nMHS=42\n[NickNames]\nMansion=hero\n' >>"$settings"
changed=$(cat "$settings")

step "a setup that gives up on a running version $version changes nothing"
start_installed_program "$version"
# Not through run_setup: the running program keeps the Wine server busy.
impatient_code=0
"$wine_bin" "$work/setup-$next_version-impatient.exe" /S </dev/null >/dev/null 2>&1 ||
    impatient_code=$?
[ "$impatient_code" -eq 2 ] || fail "the setup that gave up ended with code $impatient_code, not 2"
cmp -s "$installed/dorvane.exe" "$work/dorvane-$version.exe" ||
    fail "the setup replaced the running program"
"$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$version" ||
    fail "the setup that gave up changed the registered version"

step "upgrade to version $next_version while version $version runs"
"$wine_bin" "$work/setup-$next_version.exe" /S </dev/null >/dev/null 2>&1 &
setup_pid=$!
sleep 3
kill -0 "$setup_pid" 2>/dev/null || fail "the setup did not wait for the running program"
cmp -s "$installed/dorvane.exe" "$work/dorvane-$version.exe" ||
    fail "the setup replaced the running program"
stop_program
setup_code=0
wait "$setup_pid" || setup_code=$?
"$wineserver_bin" -w
[ "$setup_code" -eq 0 ] || fail "the upgrade ended with code $setup_code"
cmp -s "$installed/dorvane.exe" "$work/dorvane-$next_version.exe" ||
    fail "version $next_version not installed"
[ "$(cat "$settings")" = "$changed" ] || fail "the upgrade changed the user's settings"
"$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$next_version" ||
    fail "Add/Remove Programs does not show version $next_version"

step "the upgraded program writes Version=$next_version and keeps the rest"
start_installed_program "$next_version"
stop_program
grep -q "^MHS=42" "$settings" || fail "the setting is gone"
grep -q "^Mansion=hero" "$settings" || fail "the nickname is gone"

step "the setup of version $version refuses to replace version $next_version"
run_setup 3 "$work/setup-$version.exe" /S
# Started by the user: it says why, and on OK ends the same way.
"$wine_bin" "$work/setup-$version.exe" </dev/null >/dev/null 2>&1 &
setup_pid=$!
run_driver "$driver" message ||
    fail "no message from the older setup: $(cat "$work/driver.log")"
grep -qF "message box: Dorvane $next_version is installed, newer than this setup's version $version. Nothing was changed." \
    "$work/driver.log" || fail "the older setup said: $(cat "$work/driver.log")"
setup_code=0
wait "$setup_pid" || setup_code=$?
"$wineserver_bin" -w
[ "$setup_code" -eq 3 ] || fail "the older setup ended with code $setup_code after its message"
cmp -s "$installed/dorvane.exe" "$work/dorvane-$next_version.exe" ||
    fail "the older setup replaced version $next_version"
"$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$next_version" ||
    fail "the older setup changed the registered version"

step "silent uninstall"
run_setup 0 "$installed/uninstall.exe" /S
[ ! -e "$installed" ] || fail "the program folder is still there: $(ls "$installed")"
[ ! -e "$shortcut" ] || fail "the Start menu entry is still there"
if "$wine_bin" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "still registered in Add/Remove Programs"
fi
grep -q "^Mansion=hero" "$settings" || fail "the uninstaller removed the user's settings"

echo "The portable zip and the setup program work as they should."

#!/usr/bin/env bash
# The self-update under Wine, end to end with the installed program and the real setup, in a
# fresh Wine prefix of its own: version N (a build trusting the release test key) is installed
# silently; a local web site (tests/installer/update-server.py on 127.0.0.1) serves update.ini,
# dorvanesetup.exe and its signature as scripts/sign-setup.sh writes them; the update driver
# (tests/installer/UpdateDriver.cpp) presses Start, File, "Check for new version" and Yes as a
# user would. The refusals first, each leaving the installed version, no setup file in the
# temporary folder and no copy of update.ini behind, the program ending by File, Exit: no
# server, a setup whose bytes were changed, a setup without its signature, a validly
# signed older setup announced as the new version, Cancel during the download. Then the update: the gauge moves, the
# signature passes, the setup of version N+1 starts, the program ends by its exit sequence,
# the setup replaces it and starts the new version, which writes Version=N+1 and ends by
# File, Exit.
# The N+1 setup is built with -DSILENT: started with no parameters, as the program starts
# every setup, it still needs no click.
# Usage: scripts/windows-update-test.sh TEST_KEY_PROGRAM_FILE NEXT_PROGRAM_FILE DRIVER VERSION
# (dorvane.exe of VERSION trusting tests/data/update/release-test.pub, dorvane.exe of
# VERSION + 1, and dorvane-update-driver.exe).
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "Usage: $0 TEST_KEY_PROGRAM_FILE NEXT_PROGRAM_FILE DRIVER VERSION" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
driver=$3
version=$4
next_version=$((version + 1))
older_version=$((version - 1))
test_key=$source_dir/tests/data/update/release-test.key
# shellcheck source=scripts/wine-common.sh
source "$source_dir/scripts/wine-common.sh"
wine_work_folder dorvane-update-test
wine_stop_at_exit
server_pid=
# shellcheck disable=SC2016 # read at the exit
at_exit '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null'

step "setup programs for versions $version and $next_version (silent)"
make_two_setups "$1" "$2" "$version" "$next_version" -DSILENT

step "fresh Wine prefix"
# Windows 10: on Windows 6.x the program first shows a reminder box that waits for a click.
wine_headless_prefix win10

drive_c=$WINEPREFIX/drive_c
user_folder=$drive_c/users/${USER:-$(id -un)}
installed=$drive_c/Program\ Files/Dorvane
settings_folder=$user_folder/AppData/Roaming/dorvane
settings=$settings_folder/dorvane.ini
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvane'
# Start opens the poker client: the driver, started with no arguments, stands in for it.
client_folder=$drive_c/Program\ Files/MANSION/Villa
mkdir -p "$client_folder"
cp "$driver" "$client_folder/Mansion.exe"
cp "$driver" "$drive_c/dorvane-update-driver.exe"

step "silent install of version $version"
"$wine_bin" "$work/setup-$version.exe" /S </dev/null >/dev/null 2>&1 || fail "the install failed"
"$wineserver_bin" -w
cmp -s "$installed/dorvane.exe" "$work/dorvane-$version.exe" || fail "dorvane.exe not installed"

step "the maker's web site on 127.0.0.1"
site=$work/site
mkdir -p "$site"
python3 "$source_dir/tests/installer/update-server.py" "$site" "$work/port" \
    2>"$work/server.log" &
# shellcheck disable=SC2034 # ended at the exit
server_pid=$!
for _ in $(seq 100); do
    [ -f "$work/port" ] && break
    sleep 0.1
done
[ -f "$work/port" ] || fail "the web server did not start"
port=$(cat "$work/port")
# A port nobody listens on: one the system gave and took back.
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

use_site() { # port
    mkdir -p "$settings_folder"
    printf '[Update]\r\nWebSite=http://127.0.0.1:%s/\r\nDownloadServer=http://127.0.0.1:%s/\r\n' \
        "$1" "$1" >"$settings"
}

# Serves a setup signed as a version, with update.ini announcing that version.
serve() { # setup-file signed-version
    rm -f "$site"/*
    cp "$1" "$site/dorvanesetup.exe"
    bash "$source_dir/scripts/sign-setup.sh" "$site/dorvanesetup.exe" "$2" "$test_key" >/dev/null
}

# Starts the installed program, waits until it has written its version, and runs the
# driver against it until the program has ended; then waits for every Wine program to end,
# unless told that a program goes on (the one the setup starts after the update).
update_run() { # driver-mode expected-version [leaves-a-program]
    start_and_wait_for_version 'C:\Program Files\Dorvane\dorvane.exe' "$settings" "$2"
    local code=0
    run_driver 'C:\dorvane-update-driver.exe' "$1" || code=$?
    sed 's/^/   /' "$work/driver.log"
    [ "$code" -eq 0 ] || fail "the driver ended with code $code"
    for _ in $(seq 120); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.5
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program's process did not end"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    [ -n "${3:-}" ] || "$wineserver_bin" -w
}

saw() { # line
    grep -qxF "$1" "$work/driver.log" || fail "the driver did not see \"$1\""
}

# What every refused or failed update must leave.
unchanged() {
    cmp -s "$installed/dorvane.exe" "$work/dorvane-$version.exe" ||
        fail "the installed program was replaced"
    "$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$version" ||
        fail "the registered version changed"
    local left
    left=$(find "$user_folder" \( -name 'dorvane-update-*' -o -name dorvanesetup.exe \
        -o -name update.ini \) -print)
    [ -z "$left" ] || fail "left behind: $left"
    saw "main window: Shutting Down..."
    saw "program ended"
}

# The question every offer asks, as the driver prints it.
offer='message box: There is a new version available!\r\rDo you want to update now?'

step "no server: \"Failed to connect, check connection\""
use_site "$closed_port"
update_run yes "$version"
saw "status: Failed to connect, check connection"
grep -qF "$offer" "$work/driver.log" && fail "an update was offered without a server"
unchanged

use_site "$port"

step "a setup whose bytes were changed after signing is refused"
serve "$work/setup-$next_version.exe" "$next_version"
printf 'x' >>"$site/dorvanesetup.exe"
update_run yes "$version"
saw "$offer"
saw "caption: Update Failed"
saw "status: The setup's signature was refused."
unchanged

step "a setup without its signature is not started"
serve "$work/setup-$next_version.exe" "$next_version"
rm "$site/dorvanesetup.exe.minisig"
update_run yes "$version"
saw "$offer"
saw "caption: Update Failed"
saw "status: Please try again later!"
unchanged

step "a validly signed older setup ($older_version) announced as $next_version is refused"
serve "$work/setup-$version.exe" "$older_version"
printf '[Program]\r\nVersion=%s\r\n' "$next_version" >"$site/update.ini"
update_run yes "$version"
saw "$offer"
saw "caption: Update Failed"
saw "status: The setup's signature was refused."
unchanged

step "Cancel during the download"
serve "$work/setup-$next_version.exe" "$next_version"
update_run cancel "$version"
saw "pressed: Cancel"
saw "caption: Update Canceled"
saw "status: The update has been canceled."
unchanged

step "the update to version $next_version"
# The settings' version is the running program's: the updated one writes its own at its start.
update_run yes "$version" leaves-a-program
saw "$offer"
saw "caption: Update in progress..."
saw "status: Downloading..."
saw "status: Download complete..."
# The gauge moved through the download: values between the start and the end were shown.
moving=$(grep -cE '^gauge: ([1-9]|[1-9][0-9])$' "$work/driver.log" || true)
[ "$moving" -ge 3 ] || fail "the gauge showed $moving values during the download"
grep -q '^caption: Update Failed' "$work/driver.log" && fail "the update failed"
saw "main window: Shutting Down..."
saw "program ended"
# The setup, started as the program ended, replaces it and then starts the new version.
for _ in $(seq 120); do
    cmp -s "$installed/dorvane.exe" "$work/dorvane-$next_version.exe" && break
    sleep 0.5
done
cmp -s "$installed/dorvane.exe" "$work/dorvane-$next_version.exe" ||
    fail "version $next_version was not installed"

step "the setup starts the new version, which writes Version=$next_version"
# Nobody else starts it here: the user is back where they were without doing anything.
for _ in $(seq 120); do
    { tr -d '\r' <"$settings"; } 2>/dev/null | grep -qx "Version=$next_version" && break
    sleep 0.5
done
{ tr -d '\r' <"$settings"; } | grep -qx "Version=$next_version" ||
    fail "no program of version $next_version ran after the update"
grep -q "^WebSite=http://127.0.0.1:$port/" "$settings" || fail "the update lost the settings"
"$wine_bin" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qw "$next_version" ||
    fail "Add/Remove Programs does not show version $next_version"
# It runs, and answers as a program the user started: Start, then File, Exit ends it.
code=0
run_driver 'C:\dorvane-update-driver.exe' exit || code=$?
sed 's/^/   /' "$work/driver.log"
[ "$code" -eq 0 ] || fail "the restarted program did not end by File, Exit (driver code $code)"
saw "setup dialog: Select Poker Site"
saw "program ended"
"$wineserver_bin" -w

echo "The self-update works end to end, and refuses what it must."

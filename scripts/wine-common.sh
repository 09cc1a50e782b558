# What the Windows scripts (scripts/windows-*.sh) set up alike, sourced by each: Wine's
# programs, the failure and step lines, what runs at the exit, a work folder and its Wine
# environment, a headless prefix, the Wine server, a virtual X display, the stripped release
# programs and the update driver. Each script keeps its own steps.
# shellcheck shell=bash

wine_common_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_bin=/usr/lib/wine/wine64
[ -x "$wine_bin" ] || wine_bin=$(command -v wine64 || command -v wine)
wineserver_bin=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
step() { echo "== $*"; }

# Commands run at the exit, the last one given first, each whatever the others did; before
# them the program started by start_and_wait_for_version ends, if it still runs. A command is
# given in single quotes: it reads the variables as they are at the exit.
# shellcheck disable=SC2016
program_pid=
wine_exit_commands=()
at_exit() { # command
    wine_exit_commands+=("$1")
}
wine_run_exit_commands() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    local i
    for ((i = ${#wine_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${wine_exit_commands[i]}" || true
    done
}
trap wine_run_exit_commands EXIT

# The environment of every Wine program a script starts: its prefix, no debug channels, no
# Gecko or Mono add-ons (nothing here needs them, and they would ask to be downloaded); more
# DLLs off where the script says so (the sound drivers, say).
wine_environment() { # prefix [dll-overrides]
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES=${2:-mscoree,mshtml=}
}

# A temporary work folder ($work) removed at the exit, with a prefix of its own in it.
wine_work_folder() { # name [dll-overrides]
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    at_exit 'rm -rf "$work"'
    wine_environment "$work/prefix" "${2:-}"
}

# Ends the prefix's Wine server, and with it every program of the prefix, at the exit.
wine_stop_at_exit() {
    at_exit '"$wineserver_bin" -k 2>/dev/null'
}

# Makes the prefix, headless: the null graphics driver keeps windows, messages and geometry
# working without a display, and no sound device, as on a server (sound must return at once
# without one). A crashing program just ends, with its crash on standard error: Wine's
# default is to start its debugger on it, which on this display-less machine can wait for
# ever and hold up every program of the same desktop (seen once with Wine's own desktop
# process). With a Windows version ("win10"), the prefix says it is that one.
wine_headless_prefix() { # [windows-version]
    "$wine_bin" wineboot --init >/dev/null 2>&1
    "$wine_bin" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    "$wine_bin" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
    "$wine_bin" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /d '' /f >/dev/null 2>&1
    if [ -n "${1:-}" ]; then
        "$wine_bin" reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1
    fi
    "$wineserver_bin" -w
}

# A virtual X display ($DISPLAY) until the exit, on a free display number of Xvfb's own
# choosing: other builds may run X servers too.
virtual_display() { # screen (1024x768x24)
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    at_exit "kill $! 2>/dev/null"
    local _
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { rm -f "$display_file"; fail "Xvfb did not start"; }
    DISPLAY=:$(head -n1 "$display_file")
    export DISPLAY
    rm -f "$display_file"
}

# The release programs as the setup and the zip take them, without their debug information
# (the setups then pack in a few seconds): dorvane.exe as the file named, and the practice
# tables' client from beside the program as $work/dorvane-simclient.exe.
strip_program() { # program-file target
    "${STRIP:-x86_64-w64-mingw32-strip}" -o "$2" "$1"
}
strip_simulated_client() { # program-file
    strip_program "$(dirname "$1")/dorvane-simclient.exe" "$work/dorvane-simclient.exe"
}

# The setups of two versions, as $work/setup-VERSION.exe and $work/setup-NEXT_VERSION.exe, from
# the two builds of dorvane.exe (stripped as $work/dorvane-VERSION.exe and the next); what
# follows the versions goes to the next version's make-setup.sh (-DSILENT, say).
make_two_setups() { # program-file next-program-file version next-version [next-setup-defines...]
    local program=$1 next_program=$2 version=$3 next_version=$4
    shift 4
    strip_program "$program" "$work/dorvane-$version.exe"
    strip_program "$next_program" "$work/dorvane-$next_version.exe"
    strip_simulated_client "$program"
    bash "$wine_common_dir/make-setup.sh" "$work/dorvane-$version.exe" "$version" \
        "$work/setup-$version.exe"
    bash "$wine_common_dir/make-setup.sh" "$work/dorvane-$next_version.exe" "$next_version" \
        "$work/setup-$next_version.exe" "$@"
}

# The update driver (tests/installer/UpdateDriver.cpp), as the user of a setup or of the
# program: what it saw goes to $work/driver.log, Windows' line ends taken off; gives its code.
run_driver() { # driver mode
    local code=0
    "$wine_bin" "$1" "$2" </dev/null 2>&1 | tr -d '\r' >"$work/driver.log" || code=$?
    return "$code"
}

# Starts a Windows program ($program_pid, ended at the exit if still running) and waits until
# it has written its version into a settings file, for a minute at most.
start_and_wait_for_version() { # windows-path settings-file version
    "$wine_bin" "$1" </dev/null >/dev/null 2>&1 &
    program_pid=$!
    local _
    for _ in $(seq 120); do
        if { tr -d '\r' <"$2"; } 2>/dev/null | grep -qx "Version=$3"; then
            return
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "$1 ended before writing Version=$3"
        sleep 0.5
    done
    fail "$1 did not write Version=$3 into $2 within a minute"
}

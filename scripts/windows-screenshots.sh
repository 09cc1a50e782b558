#!/usr/bin/env bash
# Pictures of the Windows program's windows: runs `dorvane.exe --simulated --screenshots DIR`
# under Wine with its X11 driver on a virtual X display (Xvfb), as the windows test prefix
# draws nothing (its null graphics driver). Needs a build by scripts/windows-test.sh first.
# Usage: scripts/windows-screenshots.sh [BUILD_DIR] [OUT_DIR]
#        (defaults build-windows and docs/screenshots/windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${1:-build-windows}")
out_dir=$(realpath -m "${2:-docs/screenshots/windows}")
program=$build_dir/tools/dorvane-win32/dorvane.exe
[ -x "$program" ] || { echo "no $program: run scripts/windows-test.sh first" >&2; exit 1; }

# fonts-wine: Tahoma and Symbol (the suit glyphs), as the windows name them.
bash scripts/install-packages.sh xvfb fonts-wine
wine_bin=/usr/lib/wine/wine64
[ -x "$wine_bin" ] || wine_bin=$(command -v wine64 || command -v wine)

# A prefix of its own with Wine's default (X11) graphics driver and no sound device.
export WINEPREFIX=$build_dir/wineprefix-x11
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winealsa.drv,winepulse.drv="
# A free display number of Xvfb's own choosing: other builds may run X servers too.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$display_file")
if [ ! -f "$WINEPREFIX/.dorvane-ready" ]; then
    "$wine_bin" wineboot --init >/dev/null 2>&1
    # No window manager on the virtual display: Wine draws the windows' frames and captions.
    "$wine_bin" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.dorvane-ready"
fi
# Debian's Wine does not load the faces of fonts-wine from /usr/share/wine/fonts: without
# Marlett the captions' buttons show its letters ("0 1 r") instead of their glyphs. In the
# prefix's Fonts folder it is the prefix's own, as on Windows. Marlett only: Wine's Tahoma
# and Symbol have no card suits, which then come out as empty boxes, where their fontconfig
# stand-ins draw them.
cp -u /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
mkdir -p "$out_dir"
"$wine_bin" "$program" --simulated --screenshots "$(winepath -w "$out_dir" 2>/dev/null || echo "$out_dir")" \
    --tables 2 --speed 3 --seed 4 </dev/null
ls -l "$out_dir"

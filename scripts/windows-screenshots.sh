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
# shellcheck source=scripts/wine-common.sh
source scripts/wine-common.sh

# A prefix of its own with Wine's default (X11) graphics driver and no sound device.
wine_environment "$build_dir/wineprefix-x11" "mscoree,mshtml,winealsa.drv,winepulse.drv="
virtual_display 1024x768x24
wine_stop_at_exit
if [ ! -f "$WINEPREFIX/.dorvane-ready" ]; then
    "$wine_bin" wineboot --init >/dev/null 2>&1
    # No window manager on the virtual display: Wine draws the windows' frames and captions.
    "$wine_bin" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wineserver_bin" -w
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

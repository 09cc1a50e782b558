#!/usr/bin/env bash
# The release files, in one command: cross-builds dorvane.exe for Windows in Release with the
# version of the VERSION file, then makes in OUTDIR
#   dorvanesetup.exe                 the setup program (installer/dorvane.nsi), and
#   dorvane-<VERSION>-portable.zip   Dorvane\dorvane.exe and dorvane-simclient.exe (the practice
#                                    tables' client) beside an empty Dorvane\data folder,
#                                    which makes the program keep its settings there.
# Signing is the maker's separate step: scripts/sign-setup.sh OUTDIR/dorvanesetup.exe.
# Usage: scripts/make-release.sh OUTDIR [BUILD_DIR] (default build-release-windows; the
# Windows libraries are built into BUILD_DIR/deps, as scripts/windows-test.sh does).
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "Usage: $0 OUTDIR [BUILD_DIR]" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
source_dir=$PWD
out_dir=$(realpath -m "$1")
build_dir=$(realpath -m "${2:-build-release-windows}")
version=$(tr -d ' \t\r\n' <VERSION)

echo "== Windows libraries"
bash scripts/install-packages.sh nsis python3
DORVANE_WINDOWS_DEPENDENCIES_ONLY=1 bash scripts/windows-test.sh "$build_dir"
prefix=$build_dir/deps/prefix

echo "== dorvane.exe $version (Release)"
# DORVANE_VERSION empty: the VERSION file's number, whatever an earlier configure was given.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DDORVANE_VERSION= \
    -DDORVANE_BENCHMARKS=OFF -DDORVANE_GUI=OFF -DDORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build_dir" -j 2 --target dorvane-win32
program=$build_dir/tools/dorvane-win32/dorvane.exe

echo "== release files in $out_dir"
mkdir -p "$out_dir"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
x86_64-w64-mingw32-strip -o "$staging/dorvane.exe" "$program"
# The practice tables' client, which the build puts beside the program.
x86_64-w64-mingw32-strip -o "$staging/dorvane-simclient.exe" \
    "$(dirname "$program")/dorvane-simclient.exe"
bash scripts/make-setup.sh "$staging/dorvane.exe" "$version" "$out_dir/dorvanesetup.exe"
zip_file=$out_dir/dorvane-$version-portable.zip
bash scripts/make-portable-zip.sh "$staging/dorvane.exe" "$zip_file"
echo "Made $out_dir/dorvanesetup.exe and $zip_file (version $version)."
echo "To publish: bash scripts/sign-setup.sh $out_dir/dorvanesetup.exe $version"

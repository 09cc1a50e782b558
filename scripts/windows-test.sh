#!/usr/bin/env bash
# The Windows build: cross-compiles Dorvane with mingw-w64 and runs its tests under Wine,
# headless. Installs what is missing from Debian, fetches Debian's PCRE2 and libsodium
# source packages, builds them and GoogleTest for Windows into the build folder, builds
# Dorvane and runs ctest. Everything it fetches or builds is kept in the build folder, so a rerun only does
# what changed. Usage: scripts/windows-test.sh [BUILD_DIR] (default build-windows);
# DORVANE_TARGETS, when set, names the targets to build and skips the test run's
# targets-only limit (default: all). DORVANE_WINDOWS_DEPENDENCIES_ONLY=1 stops once the
# Windows libraries are built (DIR/deps/prefix).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$(realpath -m "${1:-build-windows}")
deps_dir=$build_dir/deps
prefix=$deps_dir/prefix
mkdir -p "$deps_dir"

echo "== packages"
# fonts-wine: Tahoma and Symbol, the fonts the desktop program's windows name. nsis: the
# setup program (scripts/make-setup.sh, tested by scripts/windows-installer-test.sh).
# minisign: scripts/sign-setup.sh, which signs the setup of the self-update test
# (scripts/windows-update-test.sh). autotools: libsodium's configure script.
packages=(cmake ninja-build pkg-config g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev
          googletest nlohmann-json3-dev libcli11-dev python3 fonts-wine nsis minisign autoconf
          automake libtool)
bash "$source_dir/scripts/install-packages.sh" "${packages[@]}"

toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake
# shellcheck source=scripts/wine-common.sh
source "$source_dir/scripts/wine-common.sh"

echo "== PCRE2 and libsodium sources from Debian"
# A sources list of our own (deb-src of the system's first Debian archive and suite) and apt
# state of our own, so the system's apt configuration and lists stay as they are.
apt_dir=$deps_dir/apt
mkdir -p "$deps_dir/src"
source_folder() { find "$deps_dir/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }
pcre2_src=$(source_folder pcre2)
sodium_src=$(source_folder libsodium)
if [ -z "$pcre2_src" ] || [ -z "$sodium_src" ]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$deps_dir/src"
    uri=http://deb.debian.org/debian
    suite=bookworm
    if [ -r /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
        suite=$(awk '/^Suites:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    elif [ -r /etc/apt/sources.list ]; then
        read -r uri suite < <(awk '$1 == "deb" && $2 !~ /^\[/ {print $2, $3; exit}' \
            /etc/apt/sources.list)
    fi
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    echo "deb-src [signed-by=$keyring] $uri $suite main" >"$apt_dir/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
                 -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
                 -o "APT::Sandbox::User=$(id -un)")
    apt-get "${apt_options[@]}" update -qq
    [ -n "$pcre2_src" ] || (cd "$deps_dir/src" && apt-get "${apt_options[@]}" source -qq pcre2)
    [ -n "$sodium_src" ] ||
        (cd "$deps_dir/src" && apt-get "${apt_options[@]}" source -qq libsodium)
    pcre2_src=$(source_folder pcre2)
    sodium_src=$(source_folder libsodium)
fi

cross_args=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX="$prefix")

echo "== PCRE2 for Windows"
if [ ! -f "$prefix/lib/libpcre2-8.a" ]; then
    # 8-bit only, static; the program needs neither the tools nor the JIT.
    cmake -S "$pcre2_src" -B "$deps_dir/build-pcre2" "${cross_args[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
        -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF >/dev/null
    cmake --build "$deps_dir/build-pcre2" -j 2 >/dev/null
    cmake --install "$deps_dir/build-pcre2" >/dev/null
    # PCRE2's headers declare DLL imports unless told the library is static; its package
    # file for a static build does not say so.
    sed -i 's/^Cflags: .*/& -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-8.pc"
fi

echo "== libsodium for Windows"
# The update's signature check. Debian's source is the project's tree without a generated
# configure script: autotools make it. Only the static library is built, with two jobs.
if [ ! -f "$prefix/lib/libsodium.a" ]; then
    (cd "$sodium_src" && autoreconf -fi >/dev/null 2>&1)
    mkdir -p "$deps_dir/build-sodium"
    (cd "$deps_dir/build-sodium" &&
        "$sodium_src/configure" -q --host=x86_64-w64-mingw32 --disable-shared --enable-static \
            --disable-dependency-tracking --prefix="$prefix" >/dev/null &&
        make -s -j 2 -C src/libsodium install >/dev/null &&
        make -s install-pkgconfigDATA >/dev/null)
    rm -f "$prefix/lib/libsodium.la"
    # Static: no DLL imports in the headers; the random source is advapi32's RtlGenRandom.
    sed -i -e 's/^Cflags: .*/& -DSODIUM_STATIC/' -e 's/^Libs: .*/& -ladvapi32 -pthread/' \
        "$prefix/lib/pkgconfig/libsodium.pc"
fi

echo "== GoogleTest for Windows"
if [ ! -f "$prefix/lib/libgmock.a" ]; then
    cmake -S /usr/src/googletest -B "$deps_dir/build-googletest" "${cross_args[@]}" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$deps_dir/build-googletest" -j 2 >/dev/null
    cmake --install "$deps_dir/build-googletest" >/dev/null
fi

echo "== header-only libraries"
# nlohmann-json and CLI11 are Debian's headers; their own CMake files would put all of
# /usr/include on the Windows compiler's path, so the prefix gets the two header folders and
# small package files of its own.
mkdir -p "$prefix/include"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/CLI "$prefix/include/CLI"
header_package() { # name target version
    mkdir -p "$prefix/lib/cmake/$1"
    cat >"$prefix/lib/cmake/$1/$1Config.cmake" <<EOF
if(NOT TARGET $2)
    add_library($2 INTERFACE IMPORTED)
    set_target_properties($2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
EOF
    cat >"$prefix/lib/cmake/$1/$1ConfigVersion.cmake" <<EOF
set(PACKAGE_VERSION "$3")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
}
debian_version() { dpkg-query -W -f='${Version}' "$1" | sed 's/[-+~].*//'; }
header_package nlohmann_json nlohmann_json::nlohmann_json "$(debian_version nlohmann-json3-dev)"
header_package CLI11 CLI11::CLI11 "$(debian_version libcli11-dev)"
# scripts/make-release.sh needs the libraries only: it builds the release program itself.
if [ -n "${DORVANE_WINDOWS_DEPENDENCIES_ONLY:-}" ]; then
    exit 0
fi

echo "== Wine prefix"
# Every Windows program of the build runs through this wrapper, with the private prefix.
wine_environment "$build_dir/wineprefix"
wine_run=$build_dir/wine-run
# Windows programs end their text lines with CR LF; the wrapper passes LF on, as CTest's
# test discovery and the tests' output checks read lines the Linux way.
cat >"$wine_run" <<EOF
#!/bin/bash
set -o pipefail
export WINEPREFIX="$WINEPREFIX" WINEDEBUG="$WINEDEBUG" WINEDLLOVERRIDES="$WINEDLLOVERRIDES"
"$wine_bin" "\$@" | tr -d '\r'
EOF
chmod +x "$wine_run"
# The mark names the prefix's settings: a prefix made with older ones is set up again.
if [ ! -f "$WINEPREFIX/.dorvane-ready-2" ]; then
    wine_headless_prefix
    touch "$WINEPREFIX/.dorvane-ready-2"
fi
# One Wine server for the whole build and test run, not one per program. Its first program
# starts Wine's background services, which keep the output they were started with: start
# them on /dev/null, or every caller that waits for a test's output would wait for them.
"$wineserver_bin" -p 2>/dev/null || true # one may be running for this prefix already
"$wine_bin" cmd /c exit </dev/null >/dev/null 2>&1 || true
wine_stop_at_exit

echo "== Dorvane for Windows"
cmake -S . -B "$build_dir" "${cross_args[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine_run" \
    -DDORVANE_BENCHMARKS=OFF -DDORVANE_GUI=OFF -DDORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build_dir" -j 2 ${DORVANE_TARGETS:+--target $DORVANE_TARGETS} -- -k 0

echo "== tests under Wine"
# Now and then Wine ends a test program before its main() has run, without a line of output.
# Only such a test gets a second run: a test that printed anything (a failure above all) has
# run, and its result stands.
junit=$build_dir/ctest-results.xml
status=0
# A time limit for every test that has none of its own: a hang fails its test, not the run.
ctest --test-dir "$build_dir" --output-on-failure -j 2 --timeout 1800 --output-junit "$junit" ||
    status=$?
if [ "$status" -ne 0 ]; then
    silent=$(python3 "$source_dir/scripts/silent-test-failures.py" "$junit")
    if [ -n "$silent" ]; then
        echo "== second run of the tests that ended without any output: $silent"
        # Every other failure keeps the run failed, whatever the second run gives.
        others=$(python3 "$source_dir/scripts/silent-test-failures.py" --others "$junit")
        ctest --test-dir "$build_dir" --output-on-failure --timeout 1800 -R "^($silent)\$" &&
            [ -z "$others" ] && status=0
    fi
fi
exit "$status"

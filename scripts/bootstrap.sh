#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, then configures
# and builds one build tree. Usage: scripts/bootstrap.sh BUILD_DIR [extra cmake args...]
# DORVANE_TARGETS, when set, names the targets to build (default: all). Warnings are errors
# here, as for every developer and CI build (a packager's plain cmake leaves them warnings).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libpcre2-dev libsodium-dev nlohmann-json3-dev libcli11-dev libasound2-dev clang-format
          qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
          fonts-liberation fonts-dejavu-core dbus-daemon minisign libxcb1-dev libxcb-xtest0-dev
          xvfb xfwm4 x11-utils)
bash scripts/install-packages.sh "${packages[@]}"

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build_dir" ${DORVANE_TARGETS:+--target $DORVANE_TARGETS}

#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test, warnings as errors.
# Usage: scripts/test.sh [BUILD_DIR [extra cmake args...]] (default: build, RelWithDebInfo).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
bash scripts/bootstrap.sh "$build_dir" "$@"
ctest --test-dir "$build_dir" --output-on-failure -j 2

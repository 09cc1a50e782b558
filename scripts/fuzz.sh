#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each one for SECONDS (default 60)
# on a temporary copy of its committed corpus, so the corpus under fuzz/corpus never grows.
# Any finding (a broken property, a sanitizer report, a crash, a hang) fails the script; the
# input that found it is kept under build-fuzz/findings/. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

packages=(clang libclang-rt-14-dev)
bash scripts/install-packages.sh "${packages[@]}"

# target:max_len. The chat pages may run past the reader's 10000-character cut.
targets=(monitor_pass:16384 ini_round_trip:1024 regex_replace_all:512 deck_card_texts:256
    minisign_signature:1024 update_ini:1024)
names=()
for t in "${targets[@]}"; do names+=("fuzz_${t%%:*}"); done

# bootstrap.sh installs the rest of the build's packages, configures and builds.
CC=clang CXX=clang++ DORVANE_TARGETS="${names[*]}" bash scripts/bootstrap.sh build-fuzz \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDORVANE_FUZZ=ON \
    -DDORVANE_WARNINGS_AS_ERRORS=ON \
    -DDORVANE_GUI=OFF -DDORVANE_BENCHMARKS=OFF

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings build-fuzz/fuzz-logs
for t in "${targets[@]}"; do
    name=${t%%:*}
    max_len=${t##*:}
    log=build-fuzz/fuzz-logs/$name.log
    cp -r "fuzz/corpus/$name" "$work/$name"
    echo "-- $name: ${seconds}s"
    if ! "build-fuzz/fuzz/fuzz_$name" -dict="fuzz/dict/$name.dict" -max_len="$max_len" \
        -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$name-" "$work/$name" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$name: finding (input under build-fuzz/findings/, log $log)" >&2
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::average_exec_per_sec' "$log"
done

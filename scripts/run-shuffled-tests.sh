#!/usr/bin/env bash
# Runs each unit test program of a build once with its tests in a random order, so that a
# test that passes only after (or before) another one is found. CTest runs every test in a
# process of its own and cannot show that. The seed is printed; replay a failure with
# PROGRAM --gtest_shuffle --gtest_random_seed=SEED. Usage: scripts/run-shuffled-tests.sh BUILD_DIR
set -euo pipefail
build_dir=${1:?usage: run-shuffled-tests.sh BUILD_DIR}
# The end-to-end program is a few long runs, not a set of independent unit tests.
mapfile -t programs < <(find "$build_dir/tests" -type f -executable -name 'dorvane_tests_*' \
    ! -name 'dorvane_tests_e2e' | sort)
[ "${#programs[@]}" -gt 0 ] || { echo "no test programs under $build_dir/tests" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0
run_one() {
    local program=$1 log=$2
    # The seed is chosen here and written first: the brief output leaves out GoogleTest's own.
    local seed=$((RANDOM % 99999 + 1))
    echo "seed $seed: $program --gtest_shuffle --gtest_random_seed=$seed" >"$log"
    QT_QPA_PLATFORM=offscreen "$program" --gtest_shuffle --gtest_random_seed="$seed" \
        --gtest_brief=1 >>"$log" 2>&1
}
pids=()
for program in "${programs[@]}"; do
    log=$logs/$(basename "$program").log
    run_one "$program" "$log" &
    pids+=("$!:$program:$log")
    # Two at a time: the window tests start X servers of their own.
    if [ "${#pids[@]}" -ge 2 ]; then
        entry=${pids[0]}; pids=("${pids[@]:1}")
        IFS=: read -r pid prog plog <<<"$entry"
        if ! wait "$pid"; then failed=1; echo "== $prog (shuffled) failed:"; head -n 1 "$plog"; tail -n 40 "$plog"; fi
    fi
done
for entry in "${pids[@]}"; do
    IFS=: read -r pid prog plog <<<"$entry"
    if ! wait "$pid"; then failed=1; echo "== $prog (shuffled) failed:"; head -n 1 "$plog"; tail -n 40 "$plog"; fi
done
[ "$failed" -eq 0 ] && echo "every test program passed with its tests shuffled (${#programs[@]} programs)"
exit "$failed"

#!/usr/bin/env bash
# Wake-ups per hand of the headless runner: the context switches of a whole dorvane-sim run
# (every thread's, voluntary and not, as the kernel counts them) over the hands dealt, for
# two builds run in turn with the same seed, repeated.
#
#   bench/sim_wakeups.sh SIM_A SIM_B [repetitions=3] [tables=24] [hands=40] [speed=10]
set -euo pipefail
a=$1 b=$2 reps=${3:-3} tables=${4:-24} hands=${5:-40} speed=${6:-10}

run() { # SIM SEED: prints switches per hand, CPU seconds, hands
    local out err
    out=$(mktemp) err=$(mktemp)
    /usr/bin/time -f '%w %c %U %S' "$1" --tables "$tables" --hands "$hands" --speed "$speed" \
        --seed "$2" >"$out" 2>"$err"
    local dealt
    dealt=$(sed -n 's/.*"hands":\([0-9]*\).*/\1/p' "$out")
    tail -1 "$err" | awk -v h="$dealt" '{printf "%.1f switches/hand (%d voluntary, %d not), %.2f s CPU, %d hands\n", ($1+$2)/h, $1, $2, $3+$4, h}'
    rm -f "$out" "$err"
}

for ((i = 1; i <= reps; i++)); do
    echo "A seed $i: $(run "$a" "$i")"
    echo "B seed $i: $(run "$b" "$i")"
done

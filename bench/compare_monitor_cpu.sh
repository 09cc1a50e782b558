#!/usr/bin/env bash
# The monitors' CPU of two builds side by side: dorvane_bench_monitor_cpu of each, run in
# turn (A B A B ...) so that the machine's drift falls on both, for each phase; prints every
# run's share of a core and each side's median, minimum and maximum.
#
#   bench/compare_monitor_cpu.sh BENCH_A BENCH_B [repetitions=5] [tables=24] [seconds=8]
set -euo pipefail
a=$1 b=$2 reps=${3:-5} tables=${4:-24} seconds=${5:-8}

share() { "$1" "$tables" "$seconds" "$2" | sed -n 's/.*"percentOfOneCore":\([0-9.]*\).*/\1/p'; }
stats() { sort -n | awk '{v[NR]=$1} END {printf "median %.3f  min %.3f  max %.3f", \
    (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[1], v[NR]}'; }

for phase in preflop postflop; do
    : >"/tmp/cpu-a-$phase" && : >"/tmp/cpu-b-$phase"
    for ((i = 1; i <= reps; i++)); do
        share "$a" "$phase" >>"/tmp/cpu-a-$phase"
        share "$b" "$phase" >>"/tmp/cpu-b-$phase"
    done
    echo "$phase, $tables tables, % of one core over $reps runs each:"
    echo "  A $(paste -sd' ' "/tmp/cpu-a-$phase")  ->  $(stats <"/tmp/cpu-a-$phase")"
    echo "  B $(paste -sd' ' "/tmp/cpu-b-$phase")  ->  $(stats <"/tmp/cpu-b-$phase")"
done

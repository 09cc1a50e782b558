#!/usr/bin/env bash
# The desktop program at play, two builds side by side: dorvane_bench_desktop_play of each,
# both started at once (so that they share the machine's load) with the room's windows
# hidden, repeated; prints every run's figures and each side's median, minimum and maximum
# of Dorvane's share, the main thread's, the monitors' and Dorvane's over the monitors'.
#
#   bench/compare_desktop_play.sh BENCH_A BENCH_B [repetitions=5] [tables=24] [seconds=120] [seed=7]
set -euo pipefail
a=$1 b=$2 reps=${3:-5} tables=${4:-24} seconds=${5:-120} seed=${6:-7}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() { "$1" "$tables" "$seconds" "$seed" hidden 2>/dev/null >>"$2"; }
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$2"; }
stats() { sort -n | awk '{v[NR]=$1} END {printf "median %.3f  min %.3f  max %.3f", \
    (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[1], v[NR]}'; }

for ((i = 1; i <= reps; i++)); do
    run "$a" "$out/a" &
    run "$b" "$out/b" &
    wait
done
echo "$tables tables, $seconds s, seed $seed, room windows hidden, $reps runs each:"
for key in dorvaneCpuPercent mainThreadCpuPercent monitorsCpuPercent toMonitors \
    mainThreadWakeUpsPerSecond; do
    echo "$key:"
    echo "  A $(field "$key" "$out/a" | paste -sd' ')  ->  $(field "$key" "$out/a" | stats)"
    echo "  B $(field "$key" "$out/b" | paste -sd' ')  ->  $(field "$key" "$out/b" | stats)"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program benchmark of tesserant-batch: a CSV point file of decimal
# degrees through the demonstration grid, AGD to GDA94, decimal degrees out.
# Reports points per second and the peak memory (/usr/bin/time -v) for
# 100,000 and 1,000,000 points; the peak must not grow with the file. The
# CPU figure (user + system time) is the one to compare on a shared machine,
# where the wall clock also counts the time other programs had the cores.
#
#   bench/batch_bench.sh [BUILD_DIR]      (default build/release)
set -uo pipefail
bin=${1:-build/release}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh

# Points spread over the demonstration grid's outer sub-grid, a quarter of
# them in its nested Victorian sub-grid.
make_points() {
  awk -v n="$1" 'BEGIN {
    srand(20261214);
    print "Benchmark points, AGD66, decimal degrees"; print "";
    for (i = 1; i <= n; i++) {
      if (i % 4 == 0) { lat = -36.01 - rand() * 2.98; lon = 143.01 + rand() * 3.98 }
      else { lat = -28.05 - rand() * 15.9; lon = 138.05 + rand() * 15.9 }
      printf "P%d,%.9f,%.9f,%.3f,,,bench\n", i, lat, lon, rand() * 500
    }
  }' > "$2"
}

for n in 100000 1000000; do
  input="$work/points_$n.csv"
  make_points "$n" "$input"
  /usr/bin/time -v "$program" --grid "$grid" --to gda94 --format csv \
    --input-type 2 --output-type 2 "$input" "$work/out.csv" \
    2> "$work/time.txt" >/dev/null
  status=$?
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' \
      "$work/time.txt")
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")
  lines=$(($(wc -l < "$work/out.csv")))
  awk -v n="$n" -v s="$seconds" -v c="$cpu" -v kb="$peak" -v st="$status" -v lines="$lines" '
  BEGIN {
    rate = s > 0 ? n / s : 0; cpuRate = c > 0 ? n / c : 0;
    printf "%8d points: %6.2f s wall, %9.0f points/s; %5.2f s CPU, %9.0f points per CPU second;",
           n, s, rate, c, cpuRate;
    printf " peak memory %.1f MB; exit %d, %d output lines\n", kb / 1024, st, lines }'
done

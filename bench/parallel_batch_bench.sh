#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tesserant-batch on one and on two threads against PROJ's cs2cs through the
# same grid, in the same run: 1,000,000 points of a CSV file in decimal
# degrees through the demonstration grid, AGD to GDA94, each run three times
# in turn. Reports the wall and CPU time of each one's fastest run, the
# speed-up of the second thread, the ratio to cs2cs, the peak memory
# (/usr/bin/time -v), and the largest difference between the two programs'
# positions (they must agree: same grid, same bilinear interpolation).
# Also what the machine itself gives from a second core: two one-thread runs
# started together (on virtual machines whose two cores share one physical
# core this is well under 2x, and no program can do better).
#
#   bench/parallel_batch_bench.sh [BUILD_DIR]      (default build/release)
set -uo pipefail
bin=${1:-build/release}
n=${POINTS:-1000000}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh
require cs2cs proj-bin

# Points spread over the demonstration grid, a quarter of them in its nested
# Victorian sub-grid; the same points as "lon lat" lines for cs2cs.
awk -v n="$n" -v csv="$work/in.csv" -v txt="$work/in.txt" 'BEGIN {
  srand(20261214);
  print "Benchmark points, AGD66, decimal degrees" > csv; print "" > csv;
  for (i = 1; i <= n; i++) {
    if (i % 4 == 0) { lat = -36.01 - rand() * 2.98; lon = 143.01 + rand() * 3.98 }
    else { lat = -28.05 - rand() * 15.9; lon = 138.05 + rand() * 15.9 }
    printf "P%d,%.9f,%.9f,%.3f,,,bench\n", i, lat, lon, rand() * 500 > csv
    printf "%.9f %.9f\n", lon, lat > txt
  }
}'

# report NAME: the fastest of its runs (wall, CPU, peak MB); its wall
# seconds in NAME.seconds.
report() {
  local points=$n
  [ "$1" = pair ] && points=$((2 * n))  # two runs' points
  sort -n "$work/$1.runs" | head -1 | awk -v name="$1" -v n="$points" -v runs="$rounds" '
    { printf "%-10s %7.2f s wall %9.0f points/s, %6.2f s CPU, peak %6.1f MB, exit %d (best of %d)\n",
             name, $1, n / $1, $2, $3 / 1024, $4, runs
      print $1 > "/dev/stderr" }' 2> "$work/$1.seconds"
}

batch() {
  echo "$program --grid $grid --to gda94 --format csv --input-type 2 --output-type 2 --no-header --threads $1 $work/in.csv $work/out$1.csv"
}
# The three take turns, ROUNDS times (default 3), so that what the machine
# does meanwhile falls on all of them alike; each is shown by its best run.
rounds=${ROUNDS:-3}
echo "$n points, demonstration grid, AGD66 -> GDA94"
for ((round = 1; round <= rounds; round++)); do
  measure threads1 /dev/null $(batch 1)
  measure threads2 /dev/null $(batch 2)
  measure pair /dev/null bash -c "$(batch 1 | sed 's/out1/pairA/') & $(batch 1 | sed 's/out1/pairB/'); wait"
  measure cs2cs "$work/cs2cs.txt" cs2cs -f %.9f +proj=longlat +ellps=aust_SA +nadgrids="$grid" \
    +to +proj=longlat +ellps=GRS80 +nadgrids=@null "$work/in.txt"
done
for name in threads1 threads2 pair cs2cs; do report $name; done
cmp -s "$work/out1.csv" "$work/out2.csv" && echo "one and two threads: identical output" ||
  echo "one and two threads: OUTPUTS DIFFER"
awk -v one="$(cat "$work/threads1.seconds")" -v two="$(cat "$work/threads2.seconds")" \
  -v pair="$(cat "$work/pair.seconds")" -v proj="$(cat "$work/cs2cs.seconds")" 'BEGIN {
  printf "second thread: %.2fx (target 1.7x; the machine gives %.2fx to two separate runs); two threads vs cs2cs: %.1fx, one thread vs cs2cs: %.1fx (target 10x)\n",
         one / two, 2 * one / pair, proj / two, proj / one }'
# Largest difference between the two programs' positions, in degrees.
paste -d' ' <(cut -d, -f2,3 "$work/out1.csv" | tr ',' ' ') "$work/cs2cs.txt" | awk '
  { dlat = $1 - $4; dlon = $2 - $3; if (dlat < 0) dlat = -dlat; if (dlon < 0) dlon = -dlon
    if (dlat > m) m = dlat; if (dlon > m) m = dlon }
  END { printf "largest difference to cs2cs: %.2e degrees over %d points\n", m, NR }'

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tesserant-batch on one and on two threads against PROJ's cs2cs through the
# same grid, in the same run: 1,000,000 points of a CSV file in decimal
# degrees through the demonstration grid, AGD to GDA94. Reports the wall and
# CPU time of each, the speed-up of the second thread, the ratio to cs2cs,
# the peak memory (/usr/bin/time -v), and the largest difference between the
# two programs' positions (they must agree: same grid, same bilinear
# interpolation).
#
#   bench/parallel_batch_bench.sh [BUILD_DIR]      (default build/release)
set -uo pipefail
bin=${1:-build/release}
n=${POINTS:-1000000}
cd "$(dirname "$0")/.."
program=$(find "$bin" -type f -name tesserant-batch -perm -u+x 2>/dev/null | head -1)
grid=$(pwd)/samples/grids/demo_se_australia.gsb
if [ -z "$program" ]; then
  echo "tesserant-batch is not built in $bin"
  exit 0
fi
for need in /usr/bin/time cs2cs; do
  if ! command -v "$need" >/dev/null; then
    echo "$need is needed (Debian packages 'time' and 'proj-bin')"
    exit 0
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

# measure NAME OUTPUT COMMAND...: wall seconds, CPU seconds and peak MB.
measure() {
  local name=$1 out=$2
  shift 2
  /usr/bin/time -v "$@" > "$out" 2> "$work/time.txt"
  local status=$?
  awk -F': ' -v name="$name" -v st="$status" -v n="$n" '
    /Elapsed \(wall clock\)/ { k = split($2, t, ":"); s = 0; for (i = 1; i <= k; i++) s = s * 60 + t[i] }
    /User time|System time/ { c += $2 }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%-22s %7.2f s wall %9.0f points/s, %6.2f s CPU, peak %6.1f MB, exit %d\n",
                 name, s, n / s, c, kb / 1024, st
          print s > "/dev/stderr" }' "$work/time.txt" 2> "$work/$name.seconds"
}

batch() {
  echo "$program --grid $grid --to gda94 --format csv --input-type 2 --output-type 2 --no-header --threads $1 $work/in.csv $work/out$1.csv"
}
echo "$n points, demonstration grid, AGD66 -> GDA94"
measure threads1 /dev/null $(batch 1)
measure threads2 /dev/null $(batch 2)
measure cs2cs "$work/cs2cs.txt" cs2cs -f %.9f +proj=longlat +ellps=aust_SA +nadgrids="$grid" \
  +to +proj=longlat +ellps=GRS80 +nadgrids=@null "$work/in.txt"
cmp -s "$work/out1.csv" "$work/out2.csv" && echo "one and two threads: identical output" ||
  echo "one and two threads: OUTPUTS DIFFER"
awk -v one="$(cat "$work/threads1.seconds")" -v two="$(cat "$work/threads2.seconds")" \
  -v proj="$(cat "$work/cs2cs.seconds")" 'BEGIN {
  printf "second thread: %.2fx (target 1.7x); two threads vs cs2cs: %.1fx, one thread vs cs2cs: %.1fx (target 10x)\n",
         one / two, proj / two, proj / one }'
# Largest difference between the two programs' positions, in degrees.
paste -d' ' <(cut -d, -f2,3 "$work/out1.csv" | tr ',' ' ') "$work/cs2cs.txt" | awk '
  { dlat = $1 - $4; dlon = $2 - $3; if (dlat < 0) dlat = -dlat; if (dlon < 0) dlon = -dlon
    if (dlat > m) m = dlat; if (dlon > m) m = dlon }
  END { printf "largest difference to cs2cs: %.2e degrees over %d points\n", m, NR }'

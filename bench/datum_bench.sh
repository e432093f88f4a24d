#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program benchmark of tesserant-batch's datum chains, in one run on
# the same points (CSV, decimal degrees in and out): the plain grid run AGD66
# to GDA94, GDA94 to GDA2020 with the 7 parameters of EPSG:8048, and the
# chain AGD66 to GDA2020 (grid, then the 7 parameters). Points per CPU second
# (user + system) is the figure to compare on a shared machine.
#
#   bench/datum_bench.sh [BUILD_DIR] [POINTS]   (default build/release, 200000)
set -uo pipefail
bin=${1:-build/release}
n=${2:-200000}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh

awk -v n="$n" 'BEGIN {
  srand(20261214);
  print "Benchmark points, decimal degrees"; print "";
  for (i = 1; i <= n; i++) {
    lat = -28.05 - rand() * 15.9; lon = 138.05 + rand() * 15.9
    printf "P%d,%.9f,%.9f,%.3f,,,bench\n", i, lat, lon, rand() * 500
  }
}' > "$work/points.csv"

run() {
  local name=$1
  shift
  /usr/bin/time -v "$program" "$@" --format csv --input-type 2 --output-type 2 \
    "$work/points.csv" "$work/out.csv" 2> "$work/time.txt" >/dev/null
  local status=$?
  local cpu
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")
  awk -v n="$n" -v c="$cpu" -v st="$status" -v name="$name" 'BEGIN {
    rate = c > 0 ? n / c : 0
    printf "%-32s %8d points: %6.2f s CPU, %9.0f points per CPU second; exit %d\n",
           name, n, c, rate, st }'
}

run "AGD66 -> GDA94 (grid)" --grid "$grid" --to gda94
run "GDA94 -> GDA2020 (7 parameters)" --from gda94 --to gda2020
run "AGD66 -> GDA2020 (grid + 7 p.)" --grid "$grid" --from agd66 --to gda2020

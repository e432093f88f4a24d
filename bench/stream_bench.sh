#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tesserant-batch against cs2cs on the same plain stream, in the same run,
# taking turns, best of three: 1,000,000 lines "lat lon h" over Australia,
# GDA94 to GDA2020 (EPSG:8048), and MGA94 zone 55 to MGA2020 zone 55 lines
# "east north h". Wall-clock and CPU (user + system) seconds, the ratios,
# and the largest difference of the two outputs (degrees, metres).
#
#   bench/stream_bench.sh [BUILD_DIR] [POINTS]   (default build/release 1000000)
set -uo pipefail
bin=${1:-build/release}
n=${2:-1000000}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh
require cs2cs proj-bin

awk -v n="$n" 'BEGIN { srand(20261214);
  for (i = 1; i <= n; i++) printf "%.9f %.9f %.3f\n", -44 + rand() * 34, 113 + rand() * 41, rand() * 500
}' > "$work/geographic.txt"
awk -v n="$n" 'BEGIN { srand(20261215);
  for (i = 1; i <= n; i++) printf "%.3f %.3f %.3f\n", 200000 + rand() * 600000, 5600000 + rand() * 600000, rand() * 500
}' > "$work/grid.txt"

# seconds wall and CPU of one run into $wall $cpu
timed() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1
  read -r wall user system < "$work/time"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
}

compare() {
  local name=$1 input=$2 from=$3 to=$4 decimals=$5
  local bw=99 bc=99 cw=99 cc=99
  for round in 1 2 3; do
    timed "$program" --format xyz --from "$from" --to "$to" --overwrite "$input" "$work/ours.txt"
    bw=$(awk -v a="$bw" -v b="$wall" 'BEGIN { print (b < a ? b : a) }')
    bc=$(awk -v a="$bc" -v b="$cpu" 'BEGIN { print (b < a ? b : a) }')
    timed sh -c "cs2cs -f %.${decimals}f EPSG:$from EPSG:$to < '$input' > '$work/theirs.txt'"
    cw=$(awk -v a="$cw" -v b="$wall" 'BEGIN { print (b < a ? b : a) }')
    cc=$(awk -v a="$cc" -v b="$cpu" 'BEGIN { print (b < a ? b : a) }')
  done
  # Our map grid lines carry the zone: the other output's first value is
  # one field further along.
  local worst offset
  offset=$(awk 'NR == 1 { print NF + 1; exit }' "$work/ours.txt")
  worst=$(paste -d' ' "$work/ours.txt" "$work/theirs.txt" | awk -v o="$offset" '
    { d1 = $1 - $(o); d2 = $2 - $(o + 1); if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2;
      if (d1 > w) w = d1; if (d2 > w) w = d2 } END { printf "%.3g", w }')
  awk -v name="$name" -v n="$n" -v bw="$bw" -v bc="$bc" -v cw="$cw" -v cc="$cc" -v worst="$worst" 'BEGIN {
    printf "%-22s %d points: tesserant-batch %.2f s wall %.2f s CPU, cs2cs %.2f s wall %.2f s CPU:", name, n, bw, bc, cw, cc;
    printf " %.1fx wall, %.1fx CPU; largest difference %s\n", cw / bw, cc / bc, worst }'
}

compare "GDA94 -> GDA2020" "$work/geographic.txt" 4283 7844 9
compare "MGA94 -> MGA2020 z55" "$work/grid.txt" 28355 7855 4

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Heights through a geoid model, whole programs in the same run:
# tesserant-batch reducing GDA2020 ellipsoidal heights to AHD (an xyz stream
# "lat lon h", --from 7843 --to gda2020+ahd) with the demonstration model,
# against PROJ's cs2cs with +geoidgrids on the same nodes written as GTX
# files (tests/python/geoid_gtx.py; with +towgs84=0,0,0 on both sides cs2cs
# runs nothing but vgridshift). tesserant-batch bilinear (vgridshift's
# interpolation) on one thread and on one per core, bicubic (the default)
# on one thread; each takes turns with the others ROUNDS times (default 3)
# and is shown by its fastest wall time and its least CPU time (user +
# system, the steadier figure on a shared machine), with the ratios to
# cs2cs. The bilinear heights must agree with cs2cs's to the printed
# millimetre.
#
#   bench/geoid_batch_bench.sh [BUILD_DIR]   (default build/release; POINTS, ROUNDS)
set -uo pipefail
bin=${1:-build/release}
n=${POINTS:-1000000}
rounds=${ROUNDS:-3}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh
require cs2cs proj-bin
require /usr/bin/python3 python3
model=$PWD/samples/geoids/demo_geoid_se_australia.gsb

gtx=$(/usr/bin/python3 - "$model" "$work" <<'EOF'
import sys
sys.path.insert(0, "tests/python")
from geoid_gtx import gtx_files
print(",".join(gtx_files(sys.argv[1], sys.argv[2])))
EOF
) || { echo "the GTX files could not be written"; exit 1; }

# Points over the model, a quarter in its nested Victorian sub-grid; the
# same points as "lon lat h" lines for cs2cs.
awk -v n="$n" -v ours="$work/in.xyz" -v theirs="$work/in.txt" 'BEGIN {
  srand(20261216);
  for (i = 1; i <= n; i++) {
    if (i % 4 == 0) { lat = -38.99 + rand() * 2.98; lon = 143.01 + rand() * 3.98 }
    else { lat = -43.99 + rand() * 15.98; lon = 138.01 + rand() * 15.98 }
    h = -50 + rand() * 2250
    printf "%.9f %.9f %.3f\n", lat, lon, h > ours
    printf "%.9f %.9f %.3f\n", lon, lat, h > theirs
  }
}'

# best NAME: "wall CPU status", the least wall and the least CPU time of its
# runs (measure's "wall CPU peak-kB status"), and the worst exit status.
best() {
  awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 < c { c = $2 } $4 > s { s = $4 }
       END { print w, c, s }' "$work/$1.runs"
}

batch=("$program" --format xyz --no-header --from 7843 --to gda2020+ahd --geoid "$model")
cores=$(nproc)
echo "$n points, demonstration geoid model, 7843 -> gda2020+ahd, best of $rounds in turns"
for ((round = 1; round <= rounds; round++)); do
  measure bilinear1 "$work/bilinear.xyz" "${batch[@]}" --geoid-method bilinear --threads 1 \
    "$work/in.xyz" -
  measure bilinear "$work/bilinear_all.xyz" "${batch[@]}" --geoid-method bilinear \
    --threads "$cores" "$work/in.xyz" -
  measure bicubic1 /dev/null "${batch[@]}" --geoid-method bicubic --threads 1 "$work/in.xyz" -
  measure cs2cs "$work/cs2cs.txt" cs2cs -f %.9f +proj=longlat +ellps=GRS80 +towgs84=0,0,0 \
    +to +proj=longlat +ellps=GRS80 +towgs84=0,0,0 +geoidgrids="$gtx" "$work/in.txt"
done

read -r proj_wall proj_cpu proj_status < <(best cs2cs)
printf "%-32s %7.2f s wall, %6.2f s CPU, exit %d\n" "cs2cs +geoidgrids (GTX)" \
  "$proj_wall" "$proj_cpu" "$proj_status"
for name in bilinear1 bilinear bicubic1; do
  case $name in
    bilinear1) label="tesserant-batch bilinear, 1 thread" ;;
    bilinear) label="tesserant-batch bilinear, $cores threads" ;;
    bicubic1) label="tesserant-batch bicubic, 1 thread" ;;
  esac
  read -r wall cpu status < <(best $name)
  awk -v l="$label" -v w="$wall" -v c="$cpu" -v s="$status" -v pw="$proj_wall" -v pc="$proj_cpu" \
    'BEGIN { printf "%-36s %7.2f s wall, %6.2f s CPU, exit %d: %5.2fx cs2cs wall, %5.2fx CPU\n",
                    l, w, c, s, (w > 0 ? pw / w : 0), (c > 0 ? pc / c : 0) }'
done
cmp -s "$work/bilinear.xyz" "$work/bilinear_all.xyz" && echo "1 and $cores threads: identical output" ||
  echo "1 and $cores threads: OUTPUTS DIFFER"
# Heights printed to the millimetre: within half of it and vgridshift's
# 0.1 mm of cs2cs's.
paste -d ' ' "$work/bilinear.xyz" "$work/cs2cs.txt" | awk -v n="$n" '
  { d = $3 - $6; if (d < 0) d = -d; if (d > worst) worst = d; lines++ }
  END { printf "bilinear against cs2cs: %d of %d points, largest height difference %.4f m: %s\n",
               lines, n, worst, (lines == n && worst <= 0.0006) ? "agree" : "DISAGREE" }'

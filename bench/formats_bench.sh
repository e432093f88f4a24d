#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program benchmark of tesserant-batch on GIS layers and tables:
#  - a GeoPackage of points in AGD66 through the demonstration grid, against
#    ogr2ogr doing the same NTv2 shift through PROJ (hgridshift between
#    axisswap steps, since GDAL hands -ct EPSG:4202's own latitude-first
#    order), both timed in the same run, with their peak memory at two sizes
#    (the peak must stay flat as the layer grows);
#  - a spreadsheet table of 1,000,000 rows and the same points as a plain
#    stream, each on one and on two threads back to back: wall-clock rows
#    per second (the target is 1,000,000 on two threads) and peak memory.
# The CPU figure (user + system) is the one to compare on a shared machine.
#
#   bench/formats_bench.sh [BUILD_DIR] [POINTS] [all|gis|table]
#   (default build/release 1000000 all)
set -uo pipefail
bin=${1:-build/release}
largest=${2:-1000000}
part=${3:-all}
cd "$(dirname "$0")/.."
source bench/lib/batch_setup.sh
require ogr2ogr gdal-bin

# Points over the demonstration grid, a quarter in its Victorian sub-grid.
make_table() {
  awk -v n="$1" 'BEGIN {
    srand(20261214);
    print "name,lat,lon,height,remark";
    for (i = 1; i <= n; i++) {
      if (i % 4 == 0) { lat = -36.01 - rand() * 2.98; lon = 143.01 + rand() * 3.98 }
      else { lat = -28.05 - rand() * 15.9; lon = 138.05 + rand() * 15.9 }
      printf "P%d,%.9f,%.9f,%.3f,bench\n", i, lat, lon, rand() * 500
    }
  }' > "$2"
}

# Runs a command under /usr/bin/time; prints "label: wall, CPU, rates per
# CPU second and per second of wall-clock time, peak". The wall-clock rate is
# what more threads raise.
measure() {
  local label=$1 n=$2
  shift 2
  /usr/bin/time -v "$@" > /dev/null 2> "$work/time.txt"
  local status=$?
  awk -F': ' -v label="$label" -v n="$n" -v st="$status" '
    /Elapsed \(wall clock\)/ { k = split($2, t, ":"); s = 0; for (i = 1; i <= k; i++) s = s * 60 + t[i] }
    /User time|System time/ { c += $2 }
    /Maximum resident set size/ { kb = $2 }
    END {
      rate = c > 0 ? n / c : 0
      wall = s > 0 ? n / s : 0
      printf "  %-28s %8d: %6.2f s wall, %6.2f s CPU, %9.0f per CPU second, %9.0f per second; peak %6.1f MB; exit %d\n", label, n, s, c, rate, wall, kb / 1024, st
    }' "$work/time.txt"
}

pipeline="+proj=pipeline +step +proj=axisswap +order=2,1 +step +proj=unitconvert +xy_in=deg +xy_out=rad"
pipeline="$pipeline +step +proj=hgridshift +grids=$grid +step +proj=unitconvert +xy_in=rad +xy_out=deg"
pipeline="$pipeline +step +proj=axisswap +order=2,1"

[ "$part" = table ] || echo "GeoPackage of points, AGD66 to GDA94:"
for n in 100000 "$largest"; do
  [ "$part" = table ] && break
  make_table "$n" "$work/points.csv"
  rm -f "$work/in.gpkg" "$work/out_tb.gpkg" "$work/out_ogr.gpkg"
  ogr2ogr -f GPKG -a_srs EPSG:4202 -oo X_POSSIBLE_NAMES=lon -oo Y_POSSIBLE_NAMES=lat \
    -oo KEEP_GEOM_COLUMNS=NO -nln points "$work/in.gpkg" "$work/points.csv"
  measure "tesserant-batch" "$n" "$program" --grid "$grid" -q "$work/in.gpkg" "$work/out_tb.gpkg"
  measure "ogr2ogr -ct hgridshift" "$n" ogr2ogr -f GPKG -s_srs EPSG:4202 -t_srs EPSG:4283 \
    -ct "$pipeline" "$work/out_ogr.gpkg" "$work/in.gpkg"
  # The same shift from both: the first point as each wrote it.
  for f in out_tb out_ogr; do
    printf '    %-8s first point: ' "$f"
    ogrinfo -q -fid 1 "$work/$f.gpkg" points | awk '/POINT/ { print $0 }'
  done
done

[ "$part" = gis ] && exit 0
echo "Table of points (--format table) and the same points as a stream (--format xyz),"
echo "AGD66 to GDA94, on one and two threads back to back (load: $(cut -d' ' -f1-3 /proc/loadavg)):"
make_table "$largest" "$work/table.csv"
awk -F, 'NR > 1 { print $2, $3, $4 }' "$work/table.csv" > "$work/stream.txt"
for threads in 1 2; do
  measure "table, --threads $threads" "$largest" "$program" --grid "$grid" -q --format table \
    --threads "$threads" "$work/table.csv" "$work/table_out_$threads.csv"
done
cmp -s "$work/table_out_1.csv" "$work/table_out_2.csv" || echo "  the two table outputs differ!"
for threads in 1 2; do
  measure "xyz, --threads $threads" "$largest" "$program" --grid "$grid" -q --format xyz \
    --threads "$threads" "$work/stream.txt" "$work/stream_out_$threads.txt"
done
cmp -s "$work/stream_out_1.txt" "$work/stream_out_2.txt" || echo "  the two stream outputs differ!"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares what two builds of tesserant-batch write for the same point
# files, byte for byte: DAT and CSV layouts, every input and output
# coordinate type, both directions through the demonstration grid, with
# points inside, on the edges of and outside its sub-grids, and lines that
# cannot be read. The log is compared too; dates and times are left out of
# both.
#
#   bench/compare_builds.sh OLD_PROGRAM NEW_PROGRAM [POINTS]   (default 300000)
set -uo pipefail
if [ $# -lt 2 ]; then
  # make bench runs every script with the build folder alone: this one
  # needs two programs.
  echo "compares two builds: bench/compare_builds.sh OLD_PROGRAM NEW_PROGRAM [POINTS]"
  exit 0
fi
old=$1
new=$2
n=${3:-300000}
cd "$(dirname "$0")/.."
grid=samples/grids/demo_se_australia.gsb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# AGD66 points in degrees, minutes and seconds (DAT, type 1) and decimal
# degrees (CSV, type 2): most inside the grid, some just outside its
# limits, every thousandth unreadable.
awk -v n="$n" -v dat="$work/base.dat" -v csv="$work/base.csv" 'BEGIN {
  srand(20261214);
  print "Comparison points, AGD66, DMS" > dat; print "" > dat;
  print "Comparison points, AGD66, decimal degrees" > csv; print "" > csv;
  for (i = 1; i <= n; i++) {
    if (i % 4 == 0) { lat = 36.01 + rand() * 2.98; lon = 143.01 + rand() * 3.98 }
    else if (i % 97 == 0) { lat = 27.9 + rand() * 16.2; lon = 137.9 + rand() * 16.2 }
    else { lat = 28.05 + rand() * 15.9; lon = 138.05 + rand() * 15.9 }
    h = rand() * 500; name = sprintf("P%d", i);
    if (i % 1000 == 0) { print name ",x,y,,,,bad" > csv; print name "    not a point" > dat; continue }
    d = int(lat); m = int((lat - d) * 60); s = ((lat - d) * 60 - m) * 60;
    D = int(lon); M = int((lon - D) * 60); S = ((lon - D) * 60 - M) * 60;
    if (s >= 59.99995) s = 59.9999; if (S >= 59.99995) S = 59.9999;
    printf "%-10s    %2d %02d %07.4f  %3d %02d %07.4f %8.3f       %s\n", name, d, m, s, D, M, S, h, "cmp" > dat;
    printf "%s,%.9f,%.9f,%.3f,,,cmp\n", name, -lat, lon, h > csv
  }
}'

failures=0
compare() {  # name, then the arguments of both runs
  local name=$1; shift
  # The same names for both: the log names the output file.
  "$old" --log "$work/run.log" "$@" "$work/run.out" >/dev/null 2>"$work/old.err"
  local a=$?
  mv "$work/run.log" "$work/old.log"
  mv "$work/run.out" "$work/old.out"
  "$new" --log "$work/run.log" "$@" "$work/run.out" >/dev/null 2>"$work/new.err"
  local b=$?
  mv "$work/run.log" "$work/new.log"
  mv "$work/run.out" "$work/new.out"
  local mask='s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//g; s/[0-9]*\/[0-9]*\/[0-9]*//g; s/[A-Z][a-z][a-z] [A-Z][a-z][a-z] *[0-9]* [0-9:]* [0-9]*//g'
  if [ $a != $b ] || ! cmp -s <(sed "$mask" "$work/old.out") <(sed "$mask" "$work/new.out") ||
     ! diff -q <(sed "$mask" "$work/old.log") <(sed "$mask" "$work/new.log") >/dev/null ||
     ! cmp -s "$work/old.err" "$work/new.err"; then
    echo "DIFFERENT: $name (exit $a / $b)"
    diff <(head -c 2000000 "$work/old.out") <(head -c 2000000 "$work/new.out") | head -5
    failures=$((failures + 1))
  else
    echo "same: $name ($(wc -l < "$work/new.out") lines, exit $b)"
  fi
}

for format in dat csv; do
  base=$work/base.$format
  type=$([ $format = dat ] && echo 1 || echo 2)
  for out in 0 1 2 3; do
    compare "$format $type -> $out to GDA94" --grid "$grid" --format $format --to gda94 \
      --input-type $type --output-type $out "$base"
    # The GDA94 points in each type, back to AGD in every type.
    cp "$work/new.out" "$work/gda94.$format.$out"
    for back in 0 1 2 3; do
      compare "$format $out -> $back to AGD" --grid "$grid" --format $format --to agd \
        --input-type $out --output-type $back "$work/gda94.$format.$out"
    done
  done
done
echo "$failures different"
[ $failures = 0 ]

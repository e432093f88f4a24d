# SPDX-License-Identifier: MIT
# The shared start of the tesserant-batch benchmarks, sourced after `cd` to
# the repository with the build folder in $bin: the build's own program (a
# package build keeps older copies elsewhere in the tree), the demonstration
# grid, a work folder removed at exit, and `require` for the tools a
# benchmark needs. A missing program or tool ends the benchmark as passed.
program=$bin/transformer/batch/tesserant-batch
grid=$PWD/samples/grids/demo_se_australia.gsb
if [ ! -x "$program" ]; then
  echo "tesserant-batch is not built in $bin"
  exit 0
fi
# require COMMAND PACKAGE
require() {
  if ! command -v "$1" >/dev/null; then
    echo "$1 is needed (Debian package '$2')"
    exit 0
  fi
}
require /usr/bin/time time
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME OUTPUT COMMAND...: one run; appends "wall CPU peak-kB status"
# to NAME.runs.
measure() {
  local name=$1 out=$2
  shift 2
  /usr/bin/time -v "$@" > "$out" 2> "$work/time.txt"
  local status=$?
  awk -F': ' -v st="$status" '
    /Elapsed \(wall clock\)/ { k = split($2, t, ":"); s = 0; for (i = 1; i <= k; i++) s = s * 60 + t[i] }
    /User time|System time/ { c += $2 }
    /Maximum resident set size/ { kb = $2 }
    END { print s, c, kb, st }' "$work/time.txt" >> "$work/$name.runs"
}

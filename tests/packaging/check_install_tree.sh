#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into an empty temporary prefix, as a packager would, and
# checks the tree: every file where a Linux desktop looks for it, nothing
# outside the usual folders, the icons really the sizes they claim, and the
# installed programs working from there with the installed samples.
#   check_install_tree.sh BUILD_DIR VERSION WITH_GUI(ON|OFF) MAN_PAGES...
set -uo pipefail
build=$1 version=$2 gui=$3
shift 3
man_pages=("$@")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"; rm -f "$prefix.log"
  echo "FAIL: cmake --install"; exit 1
fi
rm -f "$prefix.log"

expected=(
  bin/zonark
  bin/tesserant-batch
  share/tesserant/grids/demo_se_australia.gsb
  share/tesserant/points/victoria_agd66.dat
  share/tesserant/points/victoria_amg66.csv
  share/tesserant/zonark/sample.in
  share/doc/tesserant/copyright
)
for page in "${man_pages[@]}"; do expected+=("share/man/man1/$page.gz"); done
if [ "$gui" = ON ]; then
  expected+=(
    bin/tesserant
    share/applications/au.com.corvane.Tesserant.desktop
    share/metainfo/au.com.corvane.Tesserant.metainfo.xml
    share/icons/hicolor/scalable/apps/tesserant.svg
    share/icons/hicolor/48x48/apps/tesserant.png
    share/icons/hicolor/128x128/apps/tesserant.png
    share/icons/hicolor/256x256/apps/tesserant.png
  )
fi
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done

# Everything lands in the folders a prefix is made of.
while IFS= read -r f; do
  case "$f" in
    bin/* | share/* | lib/* | lib64/* | lib/*/* | include/*) ;;
    *) fail "unexpected place: $f" ;;
  esac
done < <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||')

for program in zonark tesserant-batch tesserant; do
  [ -f "$prefix/bin/$program" ] || continue
  [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
  file -b "$prefix/bin/$program" | grep -q '^ELF .* executable' || fail "$program is not an ELF program"
done
for size in 48 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/tesserant.png
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "icon $size: $(file -b "$png")"
done
svg=$prefix/share/icons/hicolor/scalable/apps/tesserant.svg
[ ! -f "$svg" ] || file -b "$svg" | grep -q 'SVG' || fail "tesserant.svg: $(file -b "$svg")"

# The installed programs answer --version with the project's version
# (without a display for the desktop program).
for program in zonark tesserant-batch; do
  out=$("$prefix/bin/$program" --version 2>&1 </dev/null)
  [ "$out" = "$program $version" ] || fail "$program --version: '$out'"
done
if [ -f "$prefix/bin/tesserant" ]; then
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tesserant" --version 2>&1)
  [ "$out" = "tesserant $version" ] || fail "tesserant --version: '$out'"
fi

# The installed batch program transforms the installed samples with the
# installed demo grid, and writes nothing into the installed tree.
out_dir=$(mktemp -d)
before=$(cd "$prefix" && find . | sort)
if ! (cd "$out_dir" && "$prefix/bin/tesserant-batch" \
        --grid "$prefix/share/tesserant/grids/demo_se_australia.gsb" \
        "$prefix/share/tesserant/points/victoria_agd66.dat" "$out_dir/out.dat" >/dev/null 2>&1); then
  fail "tesserant-batch on the installed samples"
fi
[ -s "$out_dir/out.dat" ] || fail "tesserant-batch wrote no output"

# GIS layers come from the installed module; without it the run stops with a
# clear message and writes nothing.
cat > "$out_dir/points.geojson" <<'JSON'
{"type": "FeatureCollection",
 "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::4202"}},
 "features": [{"type": "Feature", "properties": {"name": "P1"},
               "geometry": {"type": "Point", "coordinates": [144.96, -37.8]}}]}
JSON
gis_run() {
  "$prefix/bin/tesserant-batch" --grid "$prefix/share/tesserant/grids/demo_se_australia.gsb" \
    "$out_dir/points.geojson" "$out_dir/$1" 2>&1
}
gis_out=$(gis_run moved.geojson)
grep -q '"P1"' "$out_dir/moved.geojson" 2>/dev/null || fail "GIS layer from the installed tree: $gis_out"
module=$(cd "$prefix" && find . -name tesserant-gis.so | sed 's|^\./||')
case "$module" in
  lib/tesserant/tesserant-gis.so | lib/*/tesserant/tesserant-gis.so) ;;
  *) fail "GIS module installed as '$module'" ;;
esac
after=$(cd "$prefix" && find . | sort)
[ "$before" = "$after" ] || fail "running the programs changed the installed tree"
if [ -n "$module" ]; then
  mv "$prefix/$module" "$prefix/$module.away"
  gis_out=$(gis_run without.geojson); status=$?
  [ $status -eq 2 ] || fail "GIS run without the module: exit $status"
  echo "$gis_out" | grep -q "GIS layers are not available: tesserant-gis.so, the GIS module of tesserant-batch, is not at $prefix/bin/" ||
    fail "GIS run without the module said: $gis_out"
  [ ! -e "$out_dir/without.geojson" ] || fail "GIS run without the module left an output"
  mv "$prefix/$module.away" "$prefix/$module"
fi
rm -rf "$out_dir"

if [ $failures -ne 0 ]; then
  echo "installed tree:"; (cd "$prefix" && find . -type f | sort)
  exit 1
fi
echo "install tree OK: ${#expected[@]} files checked"

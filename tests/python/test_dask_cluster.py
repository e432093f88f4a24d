# SPDX-License-Identifier: MIT
"""examples/dask_transform.py on a LocalCluster with two worker processes:
a CSV table cut into several partitions, each moved by the one pickled
Transformer, against the same table through tesserant-batch --format
table."""

import csv
import math
import re
import subprocess
import sys

import numpy as np
import pytest

from conftest import SOURCE_DIR

POINTS = 40000


def write_table(path, map_grid):
    """Points over and beyond the demonstration grid, a few rows that are no
    points, and columns that must come through untouched."""
    rng = np.random.default_rng(20261214)
    rows = []
    for i in range(POINTS):
        lat = -27.5 - rng.random() * 17.0
        lon = 137.5 + rng.random() * 17.0
        note = '"a note, with a comma"' if i % 7 == 0 else "plain"
        if map_grid:
            e = 220000.0 + rng.random() * 560000.0
            n = 5800000.0 + rng.random() * 900000.0
            rows.append("P%d,%.4f,%.4f,55,%.3f,%s" % (i, e, n, rng.random() * 500, note))
        else:
            rows.append("P%d,%.9f,%.9f,%.3f,%s" % (i, lat, lon, rng.random() * 500, note))
    rows[3] = "BAD3,abc,145.0,1.0,plain" if not map_grid else "BAD3,abc,5810000.0,55,1.0,plain"
    rows[11] = "BAD11,-37.0,,1.0,plain" if not map_grid else "BAD11,320000.0,,55,1.0,plain"
    header = "name,easting,northing,zone,h,note" if map_grid else "name,lat,lon,h,note"
    path.write_text(header + "\n" + "\n".join(rows) + "\n")


def read_rows(paths):
    rows = []
    for path in paths:
        with open(path, newline="") as f:
            rows.extend(csv.DictReader(f))
    return rows


def number(text):
    return float(text) if text else math.nan


# tesserant-batch takes a table's map grid columns (easting, northing, zone)
# as the map grid of its --from datum. Its tables convert map grid
# coordinates by Redfearn's series, the engine by Krueger's: within a zone
# they differ by micrometres, beside batch's printed millimetres.
@pytest.mark.parametrize("source, target, batch_source, coordinates, accuracies, digits", [
    ("agd66", "gda2020", "agd66", ("lat", "lon"), ("acc_lat_m", "acc_lon_m"), 9),
    ("mga94", "7855", "gda94", ("easting", "northing"), ("acc_east_m", "acc_north_m"), 3),
])
def test_two_workers_give_what_batch_gives(batch, grid_path, tmp_path, source, target,
                                           batch_source, coordinates, accuracies, digits):
    map_grid = coordinates[0] == "easting"
    table = tmp_path / "points.csv"
    write_table(table, map_grid)
    options = ["--from", source, "--to", target]
    batch_options = ["--from", batch_source, "--to", target]
    if source == "agd66":
        options += ["--grid", grid_path]
        batch_options += ["--grid", grid_path]
    run = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "dask_transform.py"), *options,
         "--workers", "2", "--blocksize", "300kB", str(table), str(tmp_path / "out")],
        capture_output=True, text=True, cwd=tmp_path)
    reference = tmp_path / "batch.csv"
    batch_run = subprocess.run(
        [batch, *batch_options, "--format", "table", str(table), str(reference)],
        capture_output=True, text=True)
    assert run.returncode == batch_run.returncode == 1, run.stderr + batch_run.stderr

    parts = sorted((tmp_path / "out").glob("part-*.csv"),
                   key=lambda p: int(re.search(r"(\d+)", p.name).group(1)))
    assert len(parts) > 2  # the table really went out in partitions
    written = read_rows(parts)
    expected = read_rows([reference])
    assert len(written) == len(expected) == POINTS
    kept = ["name", "h", "note"]
    assert list(written[0]) == kept + list(coordinates) + (["zone"] if map_grid else []) + [
        "lat_accuracy", "lon_accuracy", "status"]
    tolerance = 0.5 * 10.0 ** -digits + (1e-5 if map_grid else 1e-12)
    moved = 0
    for ours, theirs in zip(written, expected):
        assert [ours[k] for k in kept] == [theirs[k] for k in kept]
        if theirs["status"] != "ok":
            assert ours["status"] != "ok" and ours[coordinates[0]] == "", ours
            continue
        moved += 1
        assert ours["status"] == "ok", (ours, theirs)
        for name in coordinates:
            assert abs(number(ours[name]) - number(theirs[name])) <= tolerance, (ours, theirs)
        if map_grid:
            assert ours["zone"] == theirs["zone"] == "55"
        # Printed to the centimetre by batch.
        assert abs(number(ours["lat_accuracy"]) - number(theirs[accuracies[0]])) < 0.0051
        assert abs(number(ours["lon_accuracy"]) - number(theirs[accuracies[1]])) < 0.0051
    assert moved > POINTS // 2 and POINTS - moved >= 2
    assert run.stdout.startswith("%d points were successfully transformed. %d points could not "
                                 "be transformed." % (moved, POINTS - moved))


def test_a_spec_it_cannot_use_stops_before_any_worker_starts(tmp_path):
    table = tmp_path / "points.csv"
    table.write_text("name,lat,lon\nP1,-37.8,144.96\n")
    for options, words in [(["--from", "agd66", "--to", "gda94"], "grid file is needed"),
                           (["--from", "gda94", "--to", "gda2020", "--columns", "y,x"],
                            "no column y, x")]:
        run = subprocess.run([sys.executable, str(SOURCE_DIR / "examples" / "dask_transform.py"),
                              *options, str(table), str(tmp_path / "out")],
                             capture_output=True, text=True, timeout=120)
        assert run.returncode == 2 and words in run.stderr, run.stderr
        assert not (tmp_path / "out").exists()

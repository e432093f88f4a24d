# SPDX-License-Identifier: MIT
"""The Dask example on a LocalCluster with two worker processes: a few
hundred thousand points in eight parts, each output file the same text as
tesserant-batch writes for that part on its own."""

import os
import subprocess
import sys

import numpy as np

from conftest import SOURCE_DIR, run_batch, without_time

PARTS = 8
POINTS_PER_PART = 32000


def write_parts(folder):
    rng = np.random.default_rng(20261214)
    paths = []
    for part in range(PARTS):
        lat = -27.5 - rng.random(POINTS_PER_PART) * 17.0  # a few beyond the grid
        lon = 137.5 + rng.random(POINTS_PER_PART) * 17.0
        height = rng.random(POINTS_PER_PART) * 800.0 - 50.0
        zone = rng.integers(0, 57, POINTS_PER_PART)
        lines = ["P%d_%d,%.9f,%.9f,%.3f,%d,,part %d" % (part, i, a, o, h, z, part)
                 for i, (a, o, h, z) in enumerate(zip(lat, lon, height, zone))]
        lines[part] = "BROKEN LINE %d" % part
        path = folder / ("part_%02d.csv" % part)
        path.write_text("Part %d of the test data set\n\n%s\n" % (part, "\n".join(lines)))
        paths.append(path)
    return paths


def test_two_workers_write_what_batch_writes_part_by_part(batch, grid_path, tmp_path):
    inputs = tmp_path / "in"
    inputs.mkdir()
    parts = write_parts(inputs)
    run = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "dask_transform.py"), "--workers", "2",
         "--grid", grid_path, "--output-dir", str(tmp_path / "out"),
         "--log", str(tmp_path / "dask.log"), str(inputs)],
        capture_output=True, text=True, cwd=tmp_path)
    assert run.returncode == 1, run.stderr  # the broken lines and points outside
    assert sorted(os.listdir(tmp_path / "out")) == [p.name for p in parts]
    total_lines = 0
    for part in parts:
        reference = tmp_path / ("batch_" + part.name)
        assert run_batch(batch, grid_path, part, reference) == 1
        expected = without_time(reference.read_text(encoding="latin-1"))
        written = without_time((tmp_path / "out" / part.name).read_text(encoding="latin-1"))
        assert written == expected, part.name
        total_lines += len(written.splitlines()) - 12
    failed = PARTS * POINTS_PER_PART - total_lines
    assert run.stdout.startswith("%d points were successfully transformed. %d points could "
                                 "not be transformed. 8 files written" % (total_lines, failed))
    log = (tmp_path / "dask.log").read_text()
    assert log.count("* Invalid Data") == PARTS
    assert log.count("* Point Not Transformed") == failed - PARTS > 0

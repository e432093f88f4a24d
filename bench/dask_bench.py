#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Dask example on one and on two local worker processes: 1,000,000
points in 16 CSV files of decimal degrees, AGD to GDA94 through the
demonstration grid, and tesserant-batch on the same files one after the
other for reference. Prints the wall time of each, with Dask's start-up.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/dask_bench.py build/release
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
GRID = os.path.join(ROOT, "samples", "grids", "demo_se_australia.gsb")
POINTS = 1_000_000
PARTS = 16


def write_parts(folder):
    rng = np.random.default_rng(20261214)
    per_part = POINTS // PARTS
    for part in range(PARTS):
        lat = -28.05 - rng.random(per_part) * 15.9
        lon = 138.05 + rng.random(per_part) * 15.9
        height = rng.random(per_part) * 500
        with open(os.path.join(folder, "part_%02d.csv" % part), "w") as f:
            f.write("Benchmark points, AGD66, decimal degrees\n\n")
            f.writelines("P%d,%.9f,%.9f,%.3f,,,bench\n" % (i, a, o, h)
                         for i, (a, o, h) in enumerate(zip(lat, lon, height)))


def timed(command):
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL).returncode
    return time.perf_counter() - start, status


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    batch = os.path.join(build, "transformer", "batch", "tesserant-batch")
    work = tempfile.mkdtemp()
    try:
        inputs = os.path.join(work, "in")
        os.mkdir(inputs)
        write_parts(inputs)
        example = os.path.join(ROOT, "examples", "dask_transform.py")
        for workers in (1, 2):
            seconds, status = timed([sys.executable, example, "--workers", str(workers),
                                     "--grid", GRID, "--output-dir", os.path.join(work, "out"),
                                     inputs])
            print("dask_transform.py, %d worker%s: %6.2f s wall, %7.0f points/s (exit %d)"
                  % (workers, "" if workers == 1 else "s", seconds, POINTS / seconds, status))
        if os.access(batch, os.X_OK):
            start = time.perf_counter()
            for name in sorted(os.listdir(inputs)):
                subprocess.run([batch, "--grid", GRID, "--input-type", "2", "--output-type", "2",
                                os.path.join(inputs, name), os.path.join(work, "batch.csv")],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            seconds = time.perf_counter() - start
            print("tesserant-batch, the %d files one by one: %6.2f s wall, %7.0f points/s"
                  % (PARTS, seconds, POINTS / seconds))
    finally:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())

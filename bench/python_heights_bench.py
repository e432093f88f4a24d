#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Heights through a geoid model against pyproj, 1,000,000 numpy points in
the same run: Transformer(7843, 9463, geoid=...) (GDA2020 ellipsoidal
heights to AHD) with the demonstration model against pyproj's pipeline with
+inv +proj=vgridshift on the same nodes written as GTX files (one per
sub-grid, the nested one first). Bilinear, as vgridshift interpolates,
must agree within 0.1 mm; the bicubic (the default) is timed too, with its
largest difference from the bilinear. transform runs with its default of
one thread per core, and on one thread too. Prints the best of five wall
times, taking turns, and the least processor times (all threads), with
their ratios: on a machine shared with other work the processor times are
the steadier figures.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_heights_bench.py
"""

import os
import sys
import tempfile

import numpy as np
import pyproj
import tesserant

from python_transform_bench import best_in_turns

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "python"))
from geoid_gtx import gtx_files, reduction_pipeline  # noqa: E402

POINTS = 1_000_000
MODEL = os.path.join(ROOT, "samples", "geoids", "demo_geoid_se_australia.gsb")


def main():
    # Points over the model, a quarter in its nested Victorian sub-grid.
    rng = np.random.default_rng(20261216)
    lat = -43.99 + rng.random(POINTS) * 15.98
    lon = 138.01 + rng.random(POINTS) * 15.98
    nested = np.arange(POINTS) % 4 == 0
    lat[nested] = -38.99 + rng.random(nested.sum()) * 2.98
    lon[nested] = 143.01 + rng.random(nested.sum()) * 3.98
    h = -50.0 + rng.random(POINTS) * 2250.0

    with tempfile.TemporaryDirectory() as folder:
        proj = pyproj.Transformer.from_pipeline(reduction_pipeline(gtx_files(MODEL, folder)))
        failed = False
        bilinear_h = None
        for method in ("bilinear", "bicubic"):
            t = tesserant.Transformer(7843, 9463, geoid=MODEL, geoid_method=method)
            cpu = []
            (ours_s, r), (one_s, one), (theirs_s, (_, _, ph)) = best_in_turns(
                lambda: t.transform(lat, lon, h),
                lambda: t.transform(lat, lon, h, threads=1),
                lambda: proj.transform(lon, lat, h), cpu=cpu)
            ours_cpu, one_cpu, theirs_cpu = cpu
            difference = np.abs(r.h - ph).max()
            same = r.ok.all() and np.array_equal(r.h, one.h)
            if method == "bilinear":
                bilinear_h = r.h
                failed |= not (same and difference <= 1e-4)
                agreement = "largest difference from vgridshift %.2e m" % difference
            else:
                failed |= not same
                agreement = ("largest difference from the bilinear %.4f m"
                             % np.abs(r.h - bilinear_h).max())
            print("7843 -> 9463 %-8s %d points: tesserant %6.3f s (%5.2f M points/s), "
                  "pyproj %6.3f s (%5.2f M points/s): %5.2fx; tesserant on one thread %6.3f s: "
                  "%5.2fx" % (method, POINTS, ours_s, POINTS / ours_s / 1e6, theirs_s,
                              POINTS / theirs_s / 1e6, theirs_s / ours_s, one_s,
                              theirs_s / one_s))
            print("  processor time: tesserant %6.3f s, on one thread %6.3f s, pyproj %6.3f s: "
                  "%5.2fx, %5.2fx; %s" % (ours_cpu, one_cpu, theirs_cpu, theirs_cpu / ours_cpu,
                                          theirs_cpu / one_cpu, agreement))
    if failed:
        print("  tesserant and pyproj disagree, or one thread and one per core do")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

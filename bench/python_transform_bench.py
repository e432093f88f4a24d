#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Python module against pyproj: 1,000,000 numpy points through the
demonstration grid, AGD to GDA94 and back, in the same run. pyproj uses
PROJ's own grid code on the same file (+proj=hgridshift). Prints the time of
each (best of three), the ratio, and the largest difference of the results,
which must stay within 1e-9 degrees AGD to GDA94. GDA94 to AGD differs by
more: Tesserant iterates the grid a fixed four times, as its programs
always have, where PROJ iterates until the change is below its tolerance.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_transform_bench.py
"""

import os
import sys
import time

import numpy as np
import pyproj
import tesserant

POINTS = 1_000_000
GRID = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "samples", "grids",
                                    "demo_se_australia.gsb"))


def best_of_three(work):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        result = work()
        seconds = time.perf_counter() - start
        best = seconds if best is None else min(best, seconds)
    return best, result


def main():
    # Points over the outer sub-grid, a quarter in the nested Victorian one.
    rng = np.random.default_rng(20261214)
    lat = -28.05 - rng.random(POINTS) * 15.9
    lon = 138.05 + rng.random(POINTS) * 15.9
    nested = np.arange(POINTS) % 4 == 0
    lat[nested] = -36.01 - rng.random(nested.sum()) * 2.98
    lon[nested] = 143.01 + rng.random(nested.sum()) * 3.98

    grid = tesserant.Grid(GRID)
    proj = pyproj.Transformer.from_pipeline("+proj=hgridshift +grids=" + GRID)
    forward = None
    for to, direction in (("gda94", "FORWARD"), ("agd", "INVERSE")):
        ours_s, ours = best_of_three(lambda: grid.transform(lat, lon, to=to))
        theirs_s, (plon, plat) = best_of_three(
            lambda: proj.transform(lon, lat, direction=direction))
        ok = ours.status == tesserant.OK
        difference = max(np.abs(ours.lat[ok] - plat[ok]).max(), np.abs(ours.lon[ok] - plon[ok]).max())
        if forward is None:
            forward = difference
        print("%-6s %d points: tesserant %6.3f s (%5.2f M points/s), pyproj %6.3f s "
              "(%5.2f M points/s): %5.2fx; %d moved by both, largest difference %.2e deg"
              % (to, POINTS, ours_s, POINTS / ours_s / 1e6, theirs_s, POINTS / theirs_s / 1e6,
                 theirs_s / ours_s, ok.sum(), difference))
        if ok.sum() != np.isfinite(plat).sum():
            print("  the two disagree on which points are inside the grid")
            return 1
    return 0 if forward <= 1e-9 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the demonstration NTv2 grid demo_se_australia.gsb.

The shifts are made up: smooth values of about the size and sign of the
AGD66 to GDA94 change in south-eastern Australia (latitude about +4 to +6
seconds, longitude about -4 to -6 seconds in the file's west-positive sense),
so that the programs can be tried out. They are NOT a datum transformation.

The grid has a parent sub-grid over south-eastern Australia (44S-28S,
138E-154E, 10' spacing) and a nested child over central Victoria
(39S-36S, 143E-147E, 2'30" spacing). Padded binary layout, little-endian.

Usage: make_demo_grid.py [OUTPUT]   (default: demo_se_australia.gsb beside this script)
"""

import math
import os
import struct
import sys


def text(name, value):
    return name.ljust(8).encode() + value.ljust(8)[:8].encode()


def integer(name, value):
    return name.ljust(8).encode() + struct.pack("<i", value) + b"\0\0\0\0"


def real(name, value):
    return name.ljust(8).encode() + struct.pack("<d", value)


def parent_shift(lat, lon):
    """Shifts and accuracies in arc-seconds at a point given in degrees
    (latitude north positive, longitude east positive)."""
    u = (lat + 36.0) / 8.0  # -1 .. 1 over the parent
    v = (lon - 146.0) / 8.0
    lat_shift = 5.0 + 0.45 * u + 0.25 * v + 0.15 * math.sin(2.0 * u + 1.0) * math.cos(1.5 * v)
    lon_shift = -(4.9 + 0.40 * v - 0.30 * u + 0.15 * math.cos(1.7 * u) * math.sin(2.2 * v + 0.5))
    lat_acc = 0.030 + 0.010 * (1.0 + math.sin(3.0 * u + v))
    lon_acc = 0.035 + 0.010 * (1.0 + math.cos(2.0 * v - u))
    return lat_shift, lon_shift, lat_acc, lon_acc


def child_shift(lat, lon):
    """The parent's field with a small local refinement that vanishes at the
    child's limits, so the two sub-grids meet without a step."""
    lat_shift, lon_shift, lat_acc, lon_acc = parent_shift(lat, lon)
    s = math.sin(math.pi * (lat + 39.0) / 3.0) * math.sin(math.pi * (lon - 143.0) / 4.0)
    return lat_shift + 0.08 * s, lon_shift - 0.06 * s, lat_acc * (1 - 0.5 * s), lon_acc * (1 - 0.5 * s)


def sub_grid(name, parent, south, north, east, west, inc_seconds, shift):
    """South..north latitude and east..west longitude in degrees (east
    positive); written in arc-seconds with west-positive longitudes."""
    s, n = south * 3600.0, north * 3600.0
    e, w = -east * 3600.0, -west * 3600.0  # west positive: the eastern limit is the smaller
    rows = int((n - s + 0.00001) / inc_seconds) + 1
    cols = int((w - e + 0.00001) / inc_seconds) + 1
    out = [text("SUB_NAME", name), text("PARENT", parent), text("CREATED", "20261214"),
           text("UPDATED", "20261214"), real("S_LAT", s), real("N_LAT", n), real("E_LONG", e),
           real("W_LONG", w), real("LAT_INC", inc_seconds), real("LONG_INC", inc_seconds),
           integer("GS_COUNT", rows * cols)]
    for row in range(rows):
        lat = (s + row * inc_seconds) / 3600.0
        for col in range(cols):  # from the eastern limit westward
            lon = -(e + col * inc_seconds) / 3600.0
            out.append(struct.pack("<ffff", *shift(lat, lon)))
    return b"".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "demo_se_australia.gsb")
    overview = [integer("NUM_OREC", 11), integer("NUM_SREC", 11), integer("NUM_FILE", 2),
                text("GS_TYPE", "SECONDS"), text("VERSION", "DEMOONLY"),
                text("SYSTEM_F", "AGD66"), text("SYSTEM_T", "GDA94"),
                real("MAJOR_F", 6378160.0), real("MINOR_F", 6378160.0 * (1 - 1 / 298.25)),
                real("MAJOR_T", 6378137.0), real("MINOR_T", 6378137.0 * (1 - 1 / 298.257222101))]
    parts = overview + [
        sub_grid("DEMO_SEA", "NONE", -44.0, -28.0, 154.0, 138.0, 600.0, parent_shift),
        sub_grid("DEMO_VIC", "DEMO_SEA", -39.0, -36.0, 147.0, 143.0, 150.0, child_shift),
        real("END", 3.3e32),
    ]
    with open(path, "wb") as out:
        out.write(b"".join(parts))


if __name__ == "__main__":
    main()

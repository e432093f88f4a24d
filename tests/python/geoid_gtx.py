# SPDX-License-Identifier: MIT
"""The nodes of an NTv2 geoid model (binary, padded, little-endian, as the
demonstration model is written) as GTX files, the layout PROJ's vgridshift
reads, so that PROJ interpolates the very same values; and the pipeline
that reduces ellipsoidal heights with them. Shared by the tests and the
benchmark."""

import os
import struct

import numpy as np


def _records(data, start, count):
    """{name: 8 value bytes} of `count` 16-byte header records."""
    found = {}
    for i in range(count):
        record = data[start + 16 * i:start + 16 * (i + 1)]
        found[record[:8].decode().strip()] = record[8:]
    return found


def sub_grids(path):
    """Each sub-grid of the model: its name, parent, south latitude and west
    longitude (degrees, east positive), spacing (degrees), and its nodes as
    an array [row from the south, column from the west, field]."""
    data = open(path, "rb").read()
    overview = _records(data, 0, 11)
    assert struct.unpack("<i", overview["NUM_OREC"][:4])[0] == 11, "not a little-endian NTv2 file"
    count = struct.unpack("<i", overview["NUM_FILE"][:4])[0]
    at = 16 * 11
    found = []
    for _ in range(count):
        header = _records(data, at, 11)
        real = {key: struct.unpack("<d", value)[0] for key, value in header.items()
                if key in ("S_LAT", "N_LAT", "E_LONG", "W_LONG", "LAT_INC", "LONG_INC")}
        nodes = struct.unpack("<i", header["GS_COUNT"][:4])[0]
        rows = round((real["N_LAT"] - real["S_LAT"]) / real["LAT_INC"]) + 1
        columns = round((real["W_LONG"] - real["E_LONG"]) / real["LONG_INC"]) + 1
        assert rows * columns == nodes
        at += 16 * 11
        values = np.frombuffer(data, "<f4", nodes * 4, at).reshape(rows, columns, 4)
        at += 16 * nodes
        found.append({
            "name": header["SUB_NAME"].decode().strip(),
            "parent": header["PARENT"].decode().strip(),
            "south": real["S_LAT"] / 3600.0,
            # The file's longitudes are west positive, its columns from the east.
            "west": -real["W_LONG"] / 3600.0,
            "spacing": real["LAT_INC"] / 3600.0,
            "nodes": values[:, ::-1, :].astype(np.float64),
        })
    return found


def write_gtx(path, grid, field=0):
    """One sub-grid's field (0: the separation N) as a GTX file."""
    rows, columns = grid["nodes"].shape[:2]
    with open(path, "wb") as out:
        out.write(struct.pack(">4d2i", grid["south"], grid["west"], grid["spacing"],
                              grid["spacing"], rows, columns))
        out.write(grid["nodes"][:, :, field].astype(">f4").tobytes())


def gtx_files(model, folder, field=0):
    """The model's sub-grids as GTX files in folder, nested ones first (PROJ
    takes the first grid of its list that holds a point)."""
    grids = sorted(sub_grids(model), key=lambda g: g["parent"] == "NONE")
    stem = os.path.splitext(os.path.basename(model))[0]
    paths = []
    for grid in grids:
        paths.append(os.path.join(folder, "%s_%s_%d.gtx" % (stem, grid["name"], field)))
        write_gtx(paths[-1], grid, field)
    return paths


def reduction_pipeline(gtx_paths):
    """PROJ's ellipsoidal -> gravity-related heights (H = h - N) on the GTX
    files, longitude and latitude in degrees."""
    return ("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
            "+step +inv +proj=vgridshift +multiplier=1 +grids=%s "
            "+step +proj=unitconvert +xy_in=rad +xy_out=deg" % ",".join(gtx_paths))

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Transform a large table of points with Dask and one tesserant.Transformer.

    dask_transform.py --from CRS --to CRS [--grid FILE] [--gda2020-grid FILE]
                      [--epoch YEAR] [--3d] [--columns A,B[,H]] [--zone-column Z]
                      [--blocksize 64MB] [--scheduler tcp://HOST:8786 | --workers N]
                      INPUT... OUTPUT_DIR

INPUT: CSV files with a header row (a glob such as "parts/*.csv" too).
dd.read_csv cuts them into partitions of about --blocksize bytes; each
partition is transformed on a worker and written to OUTPUT_DIR/part-N.csv.
A row keeps its other columns as they were written; the coordinate columns
(lat,lon or easting,northing by default, and zone) give way to the
Transformer's result: lat, lon or easting, northing, zone (h with a height
column), lat_accuracy, lon_accuracy in metres, and status ("ok", or why the
point was not moved, its coordinates then empty).

The Transformer is made here, once: a setup it refuses, or a grid that
cannot be used, stops the run before any worker starts. Dask pickles it
with the tasks; each worker opens the grid again by its path, so with
--scheduler the grid, the inputs and OUTPUT_DIR must be at the same paths
on every worker. Exit status: 0 every point moved, 1 some were not, 2 the
run could not start.
"""

import argparse
import logging
import os
import sys

import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd
from dask.distributed import Client, LocalCluster

import tesserant


def transform_partition(part, transformer, columns, zone_column):
    """One partition (a pandas DataFrame of text) through the Transformer."""
    numbers = [pd.to_numeric(part[c], errors="coerce").to_numpy(dtype="float64")
               for c in columns]
    zone = None
    if zone_column:
        zone = pd.to_numeric(part[zone_column], errors="coerce").to_numpy(dtype="float64")
    # One thread per task: the workers already run one task per core.
    r = transformer.transform(*numbers, zone=zone, threads=1, reasons=True)
    fields = r._asdict()
    # The status in words: "ok", or the reason the point was not moved.
    fields["status"] = np.where(fields.pop("ok"), "ok", tesserant.reason_text(fields.pop("reason")))
    used = list(columns) + ([zone_column] if zone_column else [])
    return part.drop(columns=used).assign(**fields)


def parse_arguments(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--from", dest="source", required=True, help="source CRS: gda94, 28355, ...")
    p.add_argument("--to", dest="target", required=True, help="target CRS: gda2020, 7855, ...")
    p.add_argument("--grid", help="AGD66/AGD84 <-> GDA94 NTv2 grid")
    p.add_argument("--gda2020-grid", help="GDA94 <-> GDA2020 NTv2 grid")
    p.add_argument("--epoch", type=float, help="date of ATRF2014 coordinates (decimal year)")
    p.add_argument("--3d", dest="ellipsoidal", action="store_true",
                   help="heights are ellipsoidal and move with the points")
    p.add_argument("--columns", help="coordinate columns A,B[,H] (default lat,lon or "
                   "easting,northing)")
    p.add_argument("--zone-column", help="the zones of a map grid source without its zone "
                   "(default zone)")
    p.add_argument("--blocksize", default="64MB", help="bytes of CSV per partition")
    where = p.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="a running Dask scheduler (default: a LocalCluster)")
    where.add_argument("--workers", type=int, help="LocalCluster worker processes "
                       "(default: one per core)")
    p.add_argument("inputs", nargs="+", metavar="INPUT")
    p.add_argument("output_dir", metavar="OUTPUT_DIR")
    return p.parse_args(argv)


def run(args):
    transformer = tesserant.Transformer(args.source, args.target, grid=args.grid,
                                        gda2020_grid=args.gda2020_grid, epoch=args.epoch,
                                        ellipsoidal_heights=args.ellipsoidal)
    map_grid_source = transformer.source_zone is not None
    if args.columns:
        columns = args.columns.split(",")
    else:
        columns = ["easting", "northing"] if map_grid_source else ["lat", "lon"]
    zone_column = args.zone_column
    if zone_column is None and transformer.source_zone == 0:
        zone_column = "zone"

    # Every column as text: a column keeps what was written in it, and a
    # coordinate that is no number is that point's status, not a failed run.
    frame = dd.read_csv(args.inputs, dtype=str, keep_default_na=False,
                        blocksize=args.blocksize)
    missing = [c for c in columns + [zone_column] if c and c not in frame.columns]
    if missing:
        raise ValueError("no column %s in %s" % (", ".join(missing), " ".join(args.inputs)))
    meta = transform_partition(frame._meta, transformer, columns, zone_column)
    moved = frame.map_partitions(transform_partition, transformer, columns, zone_column,
                                 meta=meta)
    writes = moved.to_csv(os.path.join(args.output_dir, "part-*.csv"), index=False,
                          compute=False)
    counts = moved["status"].eq("ok").value_counts()

    if args.scheduler:
        client, cluster = Client(args.scheduler), None
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                               dashboard_address=":0", silence_logs=logging.ERROR)
        client = Client(cluster)
    try:
        *_, counts = dask.compute(*writes, counts)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    moved_count, failed = int(counts.get(True, 0)), int(counts.get(False, 0))
    print("%d points were successfully transformed. %d points could not be transformed."
          % (moved_count, failed))
    return 0 if failed == 0 else 1


def main(argv=None):
    args = parse_arguments(argv)
    try:
        return run(args)
    except (OSError, ValueError) as e:
        print("Error: %s" % e, file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Transform a large point data set, split into many CSV point files, with Dask.

Each input file is one partition: a Tesserant CSV point file (a header ended
by one empty line, then one point a line) with latitudes and longitudes in
decimal degrees. Every partition is transformed on a Dask worker with the
`tesserant` Python module and written to a file of the same name in the
output folder, holding the same text that

    tesserant-batch --grid GRID --to gda94 --format csv \\
        --input-type 2 --output-type 2 PART OUTPUT

writes for that part: its header, then one line per transformed point, in
input order. Points outside the grid and lines that cannot be read have no
output line, as in tesserant-batch; they are counted, and listed in --log.

    dask_transform.py --grid GRID --output-dir OUT [--to gda94|agd]
                      [--scheduler tcp://HOST:8786 | --workers N]
                      [--no-accuracy] [--no-header] [--log FILE] INPUT...

INPUT is a CSV file or a folder, whose *.csv files are taken in name order.
Without --scheduler, a LocalCluster with N worker processes on this machine
does the work. With --scheduler, the workers of that cluster do: the grid
path, the inputs and the output folder must then be the same paths on every
worker (a shared file system), and every worker needs the tesserant module.

Exit status as tesserant-batch's: 0 every point transformed, 1 some points
were not, 2 the command line, the grid or a file could not be used.
"""

import argparse
import logging
import math
import os
import re
import sys
import time

EXIT_ALL_TRANSFORMED = 0
EXIT_SOME_FAILED = 1
EXIT_CANNOT_RUN = 2

# What tesserant-batch reads and writes, as its point-file run does it.
PROGRAM_TITLE = "*** Tesserant: AGD <--> GDA94 Coordinate Transformation Program ***"
NO_HEADER_END = ("End of file encountered while reading input file header. Input file may be "
                 "empty or there may not be a blank line after the file header.\n")
MAX_KEPT_LINE = 4096     # characters of a physical line that are read at all
MAX_CSV_FIELD = 29       # a field this long or longer is not CSV
MAX_DESCRIPTION = 119    # a description this long has no line end
NO_HEIGHT = -999.0
UTF8_BOM = "\xef\xbb\xbf"  # as Latin-1 reads it
DAYS = ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun")
MONTHS = ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec")

# A number field is read only when it is wholly one number, with nothing but
# blanks and tabs around it: "5S", "abc", "0x10" or "1_0" are refused, as
# are numbers too large for a double and non-zero numbers that underflow to
# zero. float() reads what the pattern lets through, correctly rounded as
# tesserant-batch's reader does.
_DECIMAL = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\Z")
_INTEGER = re.compile(r"[+-]?[0-9]+\Z")
_NONZERO = re.compile(r"[1-9]")


def read_decimal(text):
    """The number, or None when the text is not one."""
    text = text.strip(" \t")
    if not _DECIMAL.match(text):
        return None
    value = float(text)
    if not math.isfinite(value):
        return None
    if value == 0.0 and _NONZERO.search(re.split("[eE]", text)[0]):
        return None
    return value


def read_integer(text):
    """The whole number (a C int), or None when the text is not one."""
    text = text.strip(" \t")
    if not _INTEGER.match(text):
        return None
    value = int(text)
    return value if -2**31 <= value < 2**31 else None


def ctime_text(seconds):
    """The local time as the programs print it: "Mon Dec 14 08:30:54 2026"."""
    t = time.localtime(seconds)
    return "%s %s %02d %02d:%02d:%02d %d" % (DAYS[t.tm_wday], MONTHS[t.tm_mon - 1], t.tm_mday,
                                            t.tm_hour, t.tm_min, t.tm_sec, t.tm_year)


def physical_lines(data):
    """The lines of a point file as tesserant-batch reads them: split at "\\n",
    each cut to its first 4096 characters, one "\\r" taken off its end, and a
    UTF-8 byte order mark off the start of the first."""
    lines = data.split("\n")
    if lines[-1] == "":
        lines.pop()  # the text after the last line end, when there is none
    for number, line in enumerate(lines):
        line = line[:MAX_KEPT_LINE]
        line = line[:-1] if line.endswith("\r") else line
        yield line[len(UTF8_BOM):] if number == 0 and line.startswith(UTF8_BOM) else line


def parse_csv_point(line):
    """One CSV line with decimal degrees: (name, lat, lon, height, zone,
    description, None), or (name, ..., message) when the line is refused."""
    fields = line.split(",", 6)
    fields += [""] * (7 - len(fields))
    name, lat, lon, height, zone, spare, description = fields
    refused = (name, 0, 0, 0, 0, "")
    if "," not in line or len(name) >= MAX_CSV_FIELD:
        return (line[:MAX_CSV_FIELD], 0, 0, 0, 0, "", "Line is not in CSV format.")
    lat = read_decimal(lat) if lat and len(lat) < MAX_CSV_FIELD else None
    if lat is None:
        return refused + ("Invalid Easting/Latitude",)
    lon = read_decimal(lon) if lon and len(lon) < MAX_CSV_FIELD else None
    if lon is None:
        return refused + ("Invalid Northing/Longitude",)
    if len(height) >= MAX_CSV_FIELD or len(zone) >= MAX_CSV_FIELD:
        return refused + ("Line is not in CSV format.",)
    # Blank height and zone fields are none, so that a blank zone does not
    # read as zone 0.
    height = read_decimal(height) if height.strip(" \t") else NO_HEIGHT
    if height is None:
        return refused + ("Invalid Height",)
    zone = read_integer(zone) if zone.strip(" \t") else -1
    if zone is None:
        return refused + ("Invalid AMG/MGA zone",)
    if lon == -180.0:
        lon = 180.0  # one meridian, one zone (60)
    if len(spare) >= MAX_CSV_FIELD:
        return refused + ("Line is not in CSV format.",)
    if len(description) >= MAX_DESCRIPTION:
        return refused + ("End of line character not found. Line is not in CSV format.",)
    return (name, lat, lon, height, zone, description, None)


def output_header(input_name, created, header_text):
    return (PROGRAM_TITLE + "\n\n" + "Input file: %s\n" % input_name +
            "Output file created: %s\n\n\n>>>\n\n" % created + header_text + "\n>>>\n\n")


def output_line(name, lat, lon, height, zone, label, description, accuracy):
    height_text = "%8.3f" % height if height >= -998.0 else " " * 8
    zone_text = "%2d" % zone if zone >= 1 else "  "
    return "%-10s,%15.9f,%15.9f,%s,%s,%s,%-25s%s\n" % (name, lat, lon, height_text, zone_text,
                                                      label, description, accuracy)


def accuracy_text(lat_accuracy, lon_accuracy):
    # NaN: the grid does not know the accuracy there.
    if not (lat_accuracy >= 0.0 and lon_accuracy >= 0.0):
        return ", *** , *** "
    return ",%5.2f,%5.2f" % (lat_accuracy, lon_accuracy)


def transform_part(grid_path, input_path, output_path, to="gda94", show_accuracy=True,
                   header=True):
    """Transforms one point file into one output file, as tesserant-batch does.

    Runs on a Dask worker (or anywhere): the grid is opened here, so only
    paths travel. The part is read whole, so a part should hold some
    millions of points at the most. Returns (transformed, not transformed, log lines); raises
    OSError when the grid or a file cannot be used and ValueError when the
    input has no header."""
    import numpy as np
    import tesserant

    to = to.lower()
    if to not in ("gda94", "agd"):
        raise ValueError('to must be "gda94" or "agd", not "%s"' % to)
    grid = tesserant.Grid(grid_path)
    # Latin-1 keeps every byte of names and descriptions as it is.
    with open(input_path, "r", encoding="latin-1", newline="") as f:
        data = f.read()
    with open(output_path, "w", encoding="latin-1", newline="") as out:
        lines = physical_lines(data)
        header_lines = []
        line_number = 0
        for line in lines:
            line_number += 1
            if not line:
                break
            header_lines.append(line + "\n")
        else:
            raise ValueError("%s: %s" % (input_path, NO_HEADER_END.strip()))
        if header:
            out.write(output_header(input_path, ctime_text(time.time()), "".join(header_lines)))

        log = []  # (line number, text)
        points = []
        numbers = []
        body = list(lines)
        # Blank lines at the end (an editor's or a spreadsheet's last empty
        # rows, commas only) are no points at all.
        while body and not body[-1].strip(" \t,"):
            body.pop()
        for line in body:
            line_number += 1
            point = parse_csv_point(line)
            if point[6] is None:
                points.append(point)
                numbers.append(line_number)
            else:
                log.append((line_number, "* Invalid Data: line %2d (%s) : %s.\n" %
                            (line_number, point[0], point[6])))
        lat = np.fromiter((p[1] for p in points), dtype=np.float64, count=len(points))
        lon = np.fromiter((p[2] for p in points), dtype=np.float64, count=len(points))
        # One thread: Dask already runs a task on each of a worker's threads.
        moved = grid.transform(lat, lon, to=to, threads=1)
        label = "G94" if to == "gda94" else "AGD"
        status = moved.status.tolist()
        rows = zip(points, numbers, moved.lat.tolist(), moved.lon.tolist(),
                   moved.lat_accuracy.tolist(), moved.lon_accuracy.tolist(), status)
        text = []
        for (name, _, _, height, zone, description, _), number, la, lo, lat_acc, lon_acc, s in rows:
            if s == tesserant.OK:
                accuracy = accuracy_text(lat_acc, lon_acc) if show_accuracy else ""
                text.append(output_line(name, la, lo, height, zone, label, description, accuracy))
            elif s == tesserant.OUTSIDE_GRIDS:
                log.append((number, "* Point Not Transformed: %s is outside all grid files.\n"
                            % name))
            else:
                log.append((number, "Interpolation routine failed for point %s (%s).\n"
                            % (name, description)))
        out.write("".join(text))
    log.sort(key=lambda entry: entry[0])
    transformed = status.count(tesserant.OK)
    return transformed, line_number - len(header_lines) - 1 - transformed, [t for _, t in log]


def list_parts(inputs):
    parts = []
    for item in inputs:
        if os.path.isdir(item):
            names = sorted(n for n in os.listdir(item) if n.lower().endswith(".csv"))
            parts += [os.path.join(item, n) for n in names]
        else:
            parts.append(item)
    return parts


def output_paths(parts, output_dir):
    outputs = [os.path.join(output_dir, os.path.basename(p)) for p in parts]
    seen = {}
    for part, output in zip(parts, outputs):
        if output in seen:
            raise ValueError("%s and %s would both be written to %s" % (seen[output], part, output))
        seen[output] = part
        if os.path.exists(output) and os.path.samefile(part, output):
            raise ValueError("%s would be written over itself: choose another --output-dir" % part)
    return outputs


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description="Transform CSV point files (decimal degrees) with Dask, one file per "
        "partition, as tesserant-batch --format csv --input-type 2 --output-type 2 does.")
    parser.add_argument("inputs", nargs="+", metavar="INPUT",
                        help="CSV point files, or folders of them (*.csv, in name order)")
    parser.add_argument("--grid", required=True, help="NTv2 grid file (.gsb or .asc); with "
                        "--scheduler, its path on the workers")
    parser.add_argument("--output-dir", required=True,
                        help="folder for the output files, one per input, of the same name")
    parser.add_argument("--to", choices=("gda94", "agd"), default="gda94",
                        type=str.lower, help="direction (default gda94)")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="tcp://HOST:8786",
                       help="a running Dask scheduler; default: a LocalCluster on this machine")
    where.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                       help="worker processes of the LocalCluster (default: the number of cores)")
    parser.add_argument("--no-accuracy", action="store_true",
                        help="leave the two accuracy columns off the output lines")
    parser.add_argument("--no-header", action="store_true",
                        help="write the point lines only, without the banner block")
    parser.add_argument("--log", metavar="FILE",
                        help="write every point not transformed, and why, part by part")
    args = parser.parse_args(argv)
    if args.workers < 1:
        parser.error("--workers must be 1 or more")
    return args


def run(args):
    from dask.distributed import Client, LocalCluster

    parts = list_parts(args.inputs)
    if not parts:
        print("Error: no CSV point files in %s" % " ".join(args.inputs), file=sys.stderr)
        return EXIT_CANNOT_RUN
    os.makedirs(args.output_dir, exist_ok=True)
    outputs = output_paths(parts, args.output_dir)
    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        # The grid is on this machine: a grid that cannot be used is told
        # before any worker starts.
        import tesserant
        tesserant.Grid(args.grid)
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                               dashboard_address=":0", silence_logs=logging.ERROR)
        client = Client(cluster)
    try:
        futures = client.map(transform_part, [args.grid] * len(parts), parts, outputs,
                             to=args.to, show_accuracy=not args.no_accuracy,
                             header=not args.no_header, pure=False)
        results = client.gather(futures)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    transformed = sum(r[0] for r in results)
    failed = sum(r[1] for r in results)
    if args.log:
        with open(args.log, "w", encoding="latin-1", newline="") as log:
            for part, (_, _, lines) in zip(parts, results):
                if lines:
                    log.write("%s:\n%s\n" % (part, "".join(lines)))
    print("%d points were successfully transformed. %d points could not be transformed. "
          "%d files written to %s." % (transformed, failed, len(outputs), args.output_dir))
    return EXIT_ALL_TRANSFORMED if failed == 0 else EXIT_SOME_FAILED


def main(argv=None):
    args = parse_arguments(argv)
    try:
        return run(args)
    except (OSError, ValueError) as e:
        print("Error: %s" % e, file=sys.stderr)
        return EXIT_CANNOT_RUN


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: MIT
"""The Dask example writes, for one part, the text tesserant-batch writes:
the module's numbers and the example's reading and writing of CSV point
files, compared with the real program on awkward lines and on many points
in both directions."""

import random

import pytest

from conftest import run_batch, without_time

# Lines after the header: every way a line is read, refused or left out.
AWKWARD_LINES = [
    "PM 1,-37.8,144.96,31.204,55,AGD,Melbourne mark",
    "NOHEIGHT,-37.8,144.96,,,,no height, no zone",
    "BLANKS,-36.5,145.5,  12 , 7 ,x,description, with, commas",
    "LOW,-35.0 ,150.0,-1000,0,,height below -998 is none",
    "EDGE,-998,150.0,-998,1,,a latitude far outside",
    "EXP,-3.74e1,1.454e2,1e3,+55,,exponents",
    "DOTS,-37.,145.,.5,55,,digits on one side of the point",
    "TINY,-37.3,145.3,1e-310,55,,a height too small to print",
    "UNDERFLOW,-37.3,145.3,1e-400,55,,a height that underflows",
    "ZEROS,-37.3,145.3,0e-400,55,,zero written small",
    "HUGE,-37.3,145.3,1e400,55,,a height beyond a double",
    "HEX,-0x1.2p5,145.0,,,,hexadecimal is no number here",
    "WORDS,12abc,144.0,,,,a latitude with letters",
    "ZERO,abc,144.0,,,,no latitude at all",
    "HEIGHTWORD,-37.2,145.2,5x,55,,a height with letters",
    "ZONEWORD,-37.2,145.2,5,55y,,a zone with letters",
    "ZONEPOINT,-37.2,145.2,5,55.0,,a zone with a point",
    "INF,-37.2,145.2,inf,,,infinite height",
    "NAN,-37.2,145.2,nan,,,height nan",
    "UNDERSCORE,-37.2,145.2,1_0,,,underscores",
    "CONTROL,-37.2,145.2,\x1c5,,,blanks beyond space and tab",
    "BIGZONE,-37.3,145.3,5,99999999999,,zone beyond int",
    "ROUND,-37.4,145.4,5.0005,55,,",
    "TABS\t,\t-37.41\t,145.41,\t7\t,\t54\t,,tabs",
    "CRLF,-37.5,145.5,1,55,,line ends in CR LF\r",
    "SHORT,-37.5,145.5,1,55",
    "SHORTER,-37.5,145.5",
    "NORTH,37.5,145.5,,,,north of the equator",
    "OUTSIDE,-10.0,130.0,,,,outside all grids",
    "WEST,-37.5,-180,,,,the antimeridian",
    "EMPTYLAT,,144.0,,,,empty latitude",
    "EMPTYLON,-37.0,,,,,empty longitude",
    "BLANKLAT, ,144.0,,,,blank latitude",
    "no comma at all",
    "",
    "   ",
    ",,,,,,",
    ",-37.6,145.6,,,,empty name",
    "N" * 28 + ",-37.6,145.6,,,,name of 28",
    "N" * 29 + ",-37.6,145.6,,,,name of 29",
    "LATWIDE," + "-37." + "1" * 25 + ",145.6,,,,latitude of 29",
    "LATFIT," + "-37." + "1" * 24 + ",145.6,,,,latitude of 28",
    "SPARE,-37.6,145.6,,," + "s" * 29 + ",spare field of 29",
    "DESC118,-37.6,145.6,,,," + "d" * 118,
    "DESC119,-37.6,145.6,,,," + "d" * 119,
    "LATIN1,-37.7,145.7,,,,caf\xe9 \xb0",
    "WIDE" + "x" * 5000 + ",-37.7,145.7,,,,too long to keep",
    "VIC,-37.000000001,144.999999999,,,,inside the nested grid",
    "LAST,-38.0,146.0,10,55,,the last point",
    "",
    " \t",
    ",,,,,,",
    " , ,\t,",
    "",]


def write_point_file(path, lines, line_end="\n", final_end=True):
    # A spreadsheet's byte order mark first.
    text = "\xef\xbb\xbfAwkward points, AGD66, decimal degrees\r\nsecond header line\n\n"
    text += line_end.join(lines) + (line_end if final_end else "")
    path.write_bytes(text.encode("latin-1"))


def random_lines(count, seed):
    """Points over the whole demonstration grid and its nested sub-grid."""
    rng = random.Random(seed)
    lines = []
    for i in range(count):
        if i % 4 == 0:
            lat, lon = -36.01 - rng.random() * 2.98, 143.01 + rng.random() * 3.98
        else:
            lat, lon = -27.9 - rng.random() * 16.2, 137.9 + rng.random() * 16.2
        lines.append("R%d,%.9f,%.9f,%.3f,%d,,random" % (i, lat, lon, rng.random() * 500,
                                                         rng.randint(0, 56)))
    return lines


def batch_log_points(log_text):
    return [line + "\n" for line in log_text.splitlines()
            if line.startswith(("* Invalid Data", "* Point Not Transformed"))]


@pytest.mark.parametrize("to, accuracy, header", [
    ("gda94", True, True), ("agd", True, True), ("gda94", False, True), ("agd", True, False)])
def test_awkward_lines_as_batch_writes_them(example, batch, grid_path, tmp_path, to, accuracy,
                                            header):
    part = tmp_path / "awkward.csv"
    write_point_file(part, AWKWARD_LINES, final_end=False)
    options = ["--to", to, "--log", str(tmp_path / "batch.log")]
    options += [] if accuracy else ["--no-accuracy"]
    options += [] if header else ["--no-header"]
    status = run_batch(batch, grid_path, part, tmp_path / "batch.csv", *options)
    done, failed, log = example.transform_part(grid_path, str(part), str(tmp_path / "py.csv"),
                                               to=to, show_accuracy=accuracy, header=header)
    expected = (tmp_path / "batch.csv").read_bytes()
    written = (tmp_path / "py.csv").read_bytes()
    if header:
        expected = without_time(expected.decode("latin-1")).encode("latin-1")
        written = without_time(written.decode("latin-1")).encode("latin-1")
    assert written == expected
    # The blank lines at the end are no points.
    assert status == 1 and done + failed == len(AWKWARD_LINES) - 5 and failed > 20
    # The output header has 13 lines here.
    assert done == len(written.splitlines()) - (13 if header else 0)
    batch_log = (tmp_path / "batch.log").read_bytes().decode("latin-1")
    assert log == batch_log_points(batch_log)


@pytest.mark.parametrize("to, seed", [("gda94", 1), ("agd", 2)])
def test_many_points_as_batch_writes_them(example, batch, grid_path, tmp_path, to, seed):
    part = tmp_path / "many.csv"
    write_point_file(part, random_lines(20000, seed), line_end="\r\n", final_end=False)
    run_batch(batch, grid_path, part, tmp_path / "batch.csv", "--to", to)
    example.transform_part(grid_path, str(part), str(tmp_path / "py.csv"), to=to)
    expected = (tmp_path / "batch.csv").read_text(encoding="latin-1")
    assert without_time((tmp_path / "py.csv").read_text(encoding="latin-1")) == \
        without_time(expected)


def test_file_without_header_end_is_refused_as_batch_refuses_it(example, batch, grid_path,
                                                               tmp_path):
    part = tmp_path / "noheader.csv"
    part.write_text("a header\nP1,-37.8,144.96,,,,no empty line before the points\n")
    assert run_batch(batch, grid_path, part, tmp_path / "batch.csv") == 2
    with pytest.raises(ValueError, match="End of file encountered while reading input file"):
        example.transform_part(grid_path, str(part), str(tmp_path / "py.csv"))
    assert (tmp_path / "py.csv").read_bytes() == b""
    # A run that fails leaves no output of its own.
    assert not (tmp_path / "batch.csv").exists()

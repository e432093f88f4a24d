# SPDX-License-Identifier: MIT
"""tesserant.Grid: opening, the arrays in and out of transform, statuses,
and the module seen from a fresh interpreter."""

import math
import os
import subprocess
import sys
import threading

import numpy as np
import pytest

# Inside the outer sub-grid, inside the nested Victorian one, outside both.
INSIDE = (-30.5, 140.25)
NESTED = (-37.8, 144.96)
OUTSIDE = (-10.0, 130.0)


def test_open_reports_the_grid(tesserant, grid, grid_path):
    assert grid.path == grid_path
    assert grid.is_binary
    assert grid.sub_grid_count == 2
    assert "demo_se_australia.gsb" in repr(grid)


@pytest.mark.parametrize("content, name", [
    (None, "missing.gsb"),
    (b"", "empty.gsb"),
    (b"NUM_OREC" + b"\0" * 40, "cut_short.gsb"),
    (b"not a grid at all\n", "garbage.asc"),
    (b"whatever", "grid.txt"),
])
def test_unusable_grid_raises_a_clear_os_error(tesserant, tmp_path, content, name):
    path = tmp_path / name
    if content is not None:
        path.write_bytes(content)
    expected = FileNotFoundError if content is None else tesserant.GridError
    with pytest.raises(expected) as raised:
        tesserant.Grid(path)
    assert isinstance(raised.value, OSError)
    assert str(raised.value)


def test_a_directory_is_not_a_grid(tesserant, tmp_path):
    folder = tmp_path / "folder.gsb"
    folder.mkdir()
    with pytest.raises(OSError):
        tesserant.Grid(folder)


def test_both_directions_and_back(grid, tesserant):
    lat = np.array([INSIDE[0], NESTED[0]])
    lon = np.array([INSIDE[1], NESTED[1]])
    there = grid.transform(lat, lon, to="gda94")
    assert there.status.tolist() == [tesserant.OK, tesserant.OK]
    # The demonstration grid moves points by seconds of arc, never by zero.
    assert np.all(np.abs(there.lat - lat) > 1e-6) and np.all(np.abs(there.lon - lon) > 1e-6)
    assert np.all(there.lat_accuracy >= 0) and np.all(there.lon_accuracy >= 0)
    back = grid.transform(there.lat, there.lon, to="AGD")
    assert back.status.tolist() == [tesserant.OK, tesserant.OK]
    np.testing.assert_allclose(back.lat, lat, rtol=0, atol=1e-9)
    np.testing.assert_allclose(back.lon, lon, rtol=0, atol=1e-9)


def test_points_not_moved_are_nan_with_unknown_accuracy(grid, tesserant):
    r = grid.transform([OUTSIDE[0], NESTED[0], math.nan], [OUTSIDE[1], NESTED[1], 145.0])
    assert r.status.tolist() == [tesserant.OUTSIDE_GRIDS, tesserant.OK, tesserant.OUTSIDE_GRIDS]
    assert np.isnan(r.lat[[0, 2]]).all() and np.isnan(r.lon[[0, 2]]).all()
    assert np.isnan(r.lat_accuracy[[0, 2]]).all() and np.isnan(r.lon_accuracy[[0, 2]]).all()
    assert len(r) == 3 and "1 moved" in repr(r)


def test_arrays_of_any_shape_lists_and_scalars(grid):
    lat = np.full((2, 3), NESTED[0])
    lon = np.linspace(144.0, 146.0, 6).reshape(2, 3)
    whole = grid.transform(lat, lon)
    assert whole.lat.shape == whole.status.shape == (2, 3)
    assert whole.status.dtype == np.int8 and whole.lat.dtype == np.float64
    # A scalar latitude broadcasts against the longitudes.
    broadcast = grid.transform(NESTED[0], lon)
    np.testing.assert_array_equal(broadcast.lon, whole.lon)
    # Lists, integers and strided views give the same numbers.
    listed = grid.transform(lat.ravel().tolist(), lon.ravel().tolist())
    np.testing.assert_array_equal(listed.lat, whole.lat.ravel())
    strided = grid.transform(np.repeat(lat.ravel(), 2)[::2], np.repeat(lon.ravel(), 2)[::2])
    np.testing.assert_array_equal(strided.lat, whole.lat.ravel())
    one = grid.transform(NESTED[0], 144.0)
    assert one.lat.shape == () and float(one.lat) == whole.lat[0, 0]
    assert float(grid.transform(-37, 145).lat) == float(grid.transform(-37.0, 145.0).lat)
    empty = grid.transform([], [])
    assert empty.lat.shape == (0,) and len(empty) == 0


def test_large_results_are_whole_arrays_of_their_own(grid):
    # 600,000 points: arrays of 4.8 MB, which get memory of their own.
    rng = np.random.default_rng(3)
    lat = (-28.0 - rng.random(600000) * 16.0).reshape(1000, 600)
    lon = 138.0 + rng.random(600000).reshape(1000, 600) * 16.0
    big = grid.transform(lat, lon)
    lat_out, status = big.lat, big.status
    del big
    for row in (0, 517, 999):
        small = grid.transform(lat[row], lon[row])
        np.testing.assert_array_equal(lat_out[row], small.lat)
        np.testing.assert_array_equal(status[row], small.status)
    assert lat_out.ctypes.data % (2 << 20) == 0 and lat_out.flags.writeable
    # The memory of the arrays let go is taken again, never that of one alive.
    again = grid.transform(lat, lon)
    np.testing.assert_array_equal(again.lat, lat_out)
    lat_out[:] = 0.0
    assert not lat_out.any() and again.lat.all()
    np.testing.assert_array_equal(grid.transform(lat[7], lon[7]).lon, again.lon[7])


@pytest.mark.parametrize("lat, lon, to, error", [
    ([1.0, 2.0], [1.0, 2.0, 3.0], "gda94", ValueError),
    (["north"], [145.0], "gda94", ValueError),
    (-37.0, 145.0, "gda2020", ValueError),
])
def test_wrong_arguments_raise(grid, lat, lon, to, error):
    with pytest.raises(error):
        grid.transform(lat, lon, to=to)


def test_direction_is_a_keyword(grid):
    with pytest.raises(TypeError):
        grid.transform(-37.0, 145.0, "agd")


def test_threads_share_one_grid(grid):
    rng = np.random.default_rng(7)
    lat = -28.0 - rng.random(50000) * 16.0
    lon = 138.0 + rng.random(50000) * 16.0
    expected = grid.transform(lat, lon, to="agd")
    results = [None] * 4

    def work(i):
        results[i] = grid.transform(lat, lon, to="agd")

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        np.testing.assert_array_equal(r.lat, expected.lat)
        np.testing.assert_array_equal(r.lon, expected.lon)
        np.testing.assert_array_equal(r.status, expected.status)


@pytest.mark.parametrize("to", ["gda94", "agd"])
def test_any_number_of_worker_threads_gives_the_same_arrays(tesserant, grid, to):
    # Broadcast over a 30001 x 3 shape, and over the edge of the grid, so that
    # the blocks of the threads end inside rows and both statuses are there.
    rng = np.random.default_rng(11)
    lat = (-27.0 - rng.random(30001) * 18.0).reshape(-1, 1)
    lon = np.array([137.5, 144.96, 154.5])
    one = grid.transform(lat, lon, to=to, threads=1)
    assert set(np.unique(one.status)) == {tesserant.OK, tesserant.OUTSIDE_GRIDS}
    for threads in (0, 2, 3, 64):
        many = grid.transform(lat, lon, to=to, threads=threads)
        for name in ("lat", "lon", "lat_accuracy", "lon_accuracy", "status"):
            np.testing.assert_array_equal(getattr(many, name), getattr(one, name))
    with pytest.raises(ValueError, match="threads"):
        grid.transform(lat, lon, to=to, threads=-1)


def test_fresh_interpreter_imports_the_module_and_reads_its_help(grid_path):
    code = ("import tesserant; help(tesserant); "
            "r = tesserant.Grid(%r).transform(-37.8, 144.96); print(int(r.status))" % grid_path)
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                         env=dict(os.environ, PAGER="cat"))
    assert run.returncode == 0, run.stderr
    for text in ["AGD66/AGD84 <-> GDA94", "class Grid", "transform(", "lat_accuracy",
                 "class GridError", "FileNotFoundError"]:
        assert text in run.stdout
    assert run.stdout.rstrip().endswith("0")

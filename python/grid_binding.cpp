// SPDX-License-Identifier: MIT
// The grid for Python: opened once, then whole arrays of points moved through
// it with the interpreter lock released, so that other Python threads (and
// Dask's) run meanwhile. Points are handed to the engine in short blocks, by
// one thread per core unless told otherwise, so the work memory stays small
// however long the arrays are.
#include "python/grid_binding.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <tesserant/engine.h>

#include "python/arrays.h"
#include "python/choice.h"

namespace tesserant::python {

namespace {

namespace engine = tesserant::engine;
using namespace pybind11::literals;

// Points per call of the engine: small enough to stay in the cache.
constexpr std::size_t kBlock = 4096;

struct TransformResult {
    py::array_t<double> lat;
    py::array_t<double> lon;
    py::array_t<double> latAccuracy;
    py::array_t<double> lonAccuracy;
    py::array_t<std::int8_t> status;
};

engine::Direction directionNamed(const std::string& to) {
    return choose<engine::Direction>(
        "to", to,
        {{"gda94", engine::Direction::AgdToGda94}, {"agd", engine::Direction::Gda94ToAgd}});
}

void raiseOsError(PyObject* type, int error, const char* text, const std::string& path) {
    PyErr_SetObject(type, py::make_tuple(error, text, path).ptr());
    throw py::error_already_set();
}

std::shared_ptr<const engine::Grid> openGrid(const py::object& pathLike) {
    // Any path-like object: str, pathlib.Path, bytes.
    std::string path = py::str(py::module_::import("os").attr("fsdecode")(pathLike));
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        raiseOsError(PyExc_FileNotFoundError, ENOENT, "No such grid file", path);
    }
    if (S_ISDIR(st.st_mode)) {
        raiseOsError(PyExc_IsADirectoryError, EISDIR, "A folder is not a grid file", path);
    }
    engine::OpenResult opened;
    {
        py::gil_scoped_release unlocked;
        opened = engine::Grid::open(path);
    }
    if (!opened.grid) {
        py::object gridError = py::module_::import("tesserant").attr("GridError");
        PyErr_SetObject(gridError.ptr(), py::str(opened.error).ptr());
        throw py::error_already_set();
    }
    return opened.grid;
}

// How many threads move n points: `threads` of them (0: one per core), but
// never more than there are blocks, so that short arrays stay on this thread.
unsigned threadsFor(long threads, std::size_t n) {
    if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
    unsigned wanted = threads > 0 ? static_cast<unsigned>(std::min<long>(threads, 1024))
                                  : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, blocks)));
}

TransformResult transformArrays(const engine::Grid& grid, py::handle lat, py::handle lon,
                                const std::string& to, long threads) {
    const engine::Direction direction = directionNamed(to);
    std::vector<DoubleArray> in = broadcastDoubles({lat, lon});
    TransformResult r{emptyLike<double>(in[0]), emptyLike<double>(in[0]), emptyLike<double>(in[0]),
                      emptyLike<double>(in[0]), emptyLike<std::int8_t>(in[0])};
    const std::size_t n = static_cast<std::size_t>(in[0].size());
    const unsigned workers = threadsFor(threads, n);
    const double* latIn = in[0].data();
    const double* lonIn = in[1].data();
    double* latOut = r.lat.mutable_data();
    double* lonOut = r.lon.mutable_data();
    double* latAccuracy = r.latAccuracy.mutable_data();
    double* lonAccuracy = r.lonAccuracy.mutable_data();
    std::int8_t* status = r.status.mutable_data();
    {
        py::gil_scoped_release unlocked;
        // Each thread takes the next block until none is left; a block is
        // written by one thread only.
        std::atomic<std::size_t> nextBlock{0};
        auto work = [&] {
            std::array<engine::Point, kBlock> points;
            std::array<engine::Result, kBlock> results;
            for (std::size_t start = nextBlock.fetch_add(kBlock); start < n;
                 start = nextBlock.fetch_add(kBlock)) {
                const std::size_t count = std::min(kBlock, n - start);
                for (std::size_t i = 0; i < count; ++i) {
                    points[i] = engine::Point{latIn[start + i], lonIn[start + i]};
                }
                grid.transform(std::span<const engine::Point>(points.data(), count), direction,
                               std::span<engine::Result>(results.data(), count));
                for (std::size_t i = 0; i < count; ++i) {
                    const engine::Result& res = results[i];
                    latOut[start + i] = res.lat;
                    lonOut[start + i] = res.lon;
                    latAccuracy[start + i] = res.latAccuracy;
                    lonAccuracy[start + i] = res.lonAccuracy;
                    status[start + i] = static_cast<std::int8_t>(res.status);
                }
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned i = 1; i < workers; ++i) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the ones running do it all
            }
        }
        work();
        for (std::thread& helper : helpers) helper.join();
    }
    return r;
}

}  // namespace

void bindGrid(py::module_& m) {
    // The signatures are written into the docstrings as a Python user reads
    // them, not as pybind11 spells the C++ types.
    py::options options;
    options.disable_function_signatures();

    // A grid that cannot be used is an OSError, as a file that cannot be
    // read is; a missing file is the plain FileNotFoundError.
    py::object gridError = py::reinterpret_steal<py::object>(
        PyErr_NewExceptionWithDoc("tesserant.GridError",
                                  "The grid file exists but cannot be used as an NTv2 grid "
                                  "(wrong extension, damaged or cut short).",
                                  PyExc_OSError, nullptr));
    m.attr("GridError") = gridError;

    m.attr("OK") = static_cast<int>(engine::Status::Ok);
    m.attr("OUTSIDE_GRIDS") = static_cast<int>(engine::Status::OutsideGrids);
    m.attr("FAILED") = static_cast<int>(engine::Status::Failed);

    py::class_<TransformResult>(m, "TransformResult", R"(Points moved through a grid.

Every attribute is a numpy array of the shape of the broadcast input:

lat, lon
    the moved latitudes and longitudes in decimal degrees (east positive);
    NaN where status is not 0 (a point not moved never looks like one that was)
lat_accuracy, lon_accuracy
    the grid's accuracy there in metres on the output datum, rounded up to
    the next 0.05 m as Tesserant prints it; NaN where the grid does not
    know it or the point was not moved
status
    0 (tesserant.OK) moved, 1 (tesserant.OUTSIDE_GRIDS) outside every
    sub-grid of the file, 2 (tesserant.FAILED) the grid could not give a
    shift there (a damaged file)
)")
        .def_readonly("lat", &TransformResult::lat, "Latitudes, decimal degrees.")
        .def_readonly("lon", &TransformResult::lon, "Longitudes, decimal degrees, east positive.")
        .def_readonly("lat_accuracy", &TransformResult::latAccuracy,
                      "Latitude accuracies in metres; NaN when unknown.")
        .def_readonly("lon_accuracy", &TransformResult::lonAccuracy,
                      "Longitude accuracies in metres; NaN when unknown.")
        .def_readonly("status", &TransformResult::status,
                      "0 moved, 1 outside all grids, 2 failed (int8).")
        .def("__len__", [](const TransformResult& r) { return r.status.size(); })
        .def("__repr__", [](const TransformResult& r) {
            py::module_ numpy = py::module_::import("numpy");
            py::object ok = numpy.attr("count_nonzero")(r.status.attr("__eq__")(0));
            return "<tesserant.TransformResult of " + std::to_string(r.status.size()) +
                   " points, " + std::string(py::str(ok)) + " moved>";
        });

    py::class_<engine::Grid, std::shared_ptr<engine::Grid>>(
        m, "Grid", R"(An NTv2 grid shift file, open for transforming points.

Grid(path) opens a binary (.gsb) or ASCII (.asc) NTv2 file that moves
points between AGD66 or AGD84 and GDA94. Only the headers are read when it
opens; the shifts are read from the file as points need them. A missing
file raises FileNotFoundError, a file that is not a usable grid raises
tesserant.GridError (both are OSError).

An open grid never changes: any number of threads may transform with it
at once, and transform() lets other Python threads run while it works.

>>> grid = tesserant.Grid("demo_se_australia.gsb")
>>> r = grid.transform([-37.8], [144.96], to="gda94")
>>> r.lat, r.lon, r.status
)")
        .def(py::init([](const py::object& path) {
                 // The engine hands out a const grid; Python only ever
                 // reaches its const members.
                 return std::const_pointer_cast<engine::Grid>(openGrid(path));
             }),
             "path"_a, "Grid(path)\n\nOpens the NTv2 grid file at path (str or os.PathLike).")
        .def(
            "transform",
            [](const engine::Grid& grid, const py::object& lat, const py::object& lon,
               const std::string& to,
               long threads) { return transformArrays(grid, lat, lon, to, threads); },
            "lat"_a, "lon"_a, py::kw_only(), "to"_a = "gda94", "threads"_a = 0,
            R"(transform(lat, lon, *, to="gda94", threads=0) -> TransformResult

Moves points through the grid.

lat, lon
    decimal degrees (longitudes east positive): numpy arrays, lists or
    scalars, broadcast against each other as numpy does
to
    "gda94" (AGD66/AGD84 to GDA94, the grid's own direction) or "agd"
    (GDA94 back to AGD, by iterating the grid)
threads
    how many threads share the work: 0 (the default) one per core, 1 this
    thread only; arrays of a few thousand points always use one

Returns a TransformResult of arrays of the broadcast shape. A point outside
the grid is not an error: its status says so. The interpreter lock is
released while the points are moved.)")
        .def_property_readonly("path", &engine::Grid::path, "The grid file's path.")
        .def_property_readonly("is_binary", &engine::Grid::isBinary,
                               "True for a binary (.gsb) grid, False for ASCII (.asc).")
        .def_property_readonly("sub_grid_count", &engine::Grid::subGridCount,
                               "How many sub-grids the file holds.")
        .def("__repr__", [](const engine::Grid& grid) {
            return "<tesserant.Grid " + std::string(py::repr(py::str(grid.path()))) + ", " +
                   std::to_string(grid.subGridCount()) + " sub-grids>";
        });
}

}  // namespace tesserant::python

// SPDX-License-Identifier: MIT
// The grid for Python: opened once, then whole arrays of points moved through
// it with the interpreter lock released, so that other Python threads (and
// Dask's) run meanwhile. Points are handed to the engine in short blocks, by
// one thread per core unless told otherwise, so the work memory stays small
// however long the arrays are.
#include "python/grid_binding.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tesserant/engine.h>

#include "python/arrays.h"
#include "python/blocks.h"
#include "python/call_check.h"
#include "python/choice.h"
#include "python/grid_files.h"

namespace tesserant::python {

namespace {

namespace engine = tesserant::engine;
using namespace pybind11::literals;

struct TransformResult {
    py::array_t<double> lat;
    py::array_t<double> lon;
    py::array_t<double> latAccuracy;
    py::array_t<double> lonAccuracy;
    py::array_t<std::int8_t> status;
};

engine::Direction directionNamed(const py::handle& to) {
    if (!py::isinstance<py::str>(to)) throw py::type_error("to must be \"gda94\" or \"agd\"");
    return choose<engine::Direction>(
        "to", to.cast<std::string>(),
        {{"gda94", engine::Direction::AgdToGda94}, {"agd", engine::Direction::Gda94ToAgd}});
}

TransformResult transformArrays(const engine::Grid& grid, const py::handle& lat,
                                const py::handle& lon, const py::handle& to,
                                const py::handle& threads) {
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
        forEachBlock(n, workers, [&](std::size_t start, std::size_t count) {
            std::array<engine::Point, kBlock> points;
            std::array<engine::Result, kBlock> results;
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
        });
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
    addGridError(m);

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
        .def(py::pickle(
            [](const TransformResult& r) {
                return py::make_tuple(r.lat, r.lon, r.latAccuracy, r.lonAccuracy, r.status);
            },
            [](const py::tuple& state) {
                if (state.size() != 5) {
                    throw py::value_error("not the state of a tesserant.TransformResult");
                }
                return TransformResult{
                    state[0].cast<py::array_t<double>>(), state[1].cast<py::array_t<double>>(),
                    state[2].cast<py::array_t<double>>(), state[3].cast<py::array_t<double>>(),
                    state[4].cast<py::array_t<std::int8_t>>()};
            }))
        .def("__len__", [](const TransformResult& r) { return r.status.size(); })
        .def("__repr__", [](const TransformResult& r) {
            py::module_ numpy = py::module_::import("numpy");
            py::object ok = numpy.attr("count_nonzero")(r.status.attr("__eq__")(0));
            return "<tesserant.TransformResult of " + std::to_string(r.status.size()) +
                   " points, " + std::string(py::str(ok)) + " moved>";
        });

    py::class_<engine::Grid, std::shared_ptr<engine::Grid>> grid(
        m, "Grid", R"(An NTv2 grid shift file, open for transforming points.

Grid(path) opens a binary (.gsb) or ASCII (.asc) NTv2 file that moves
points between AGD66 or AGD84 and GDA94. Only the headers are read when it
opens; the shifts are read from the file as points need them. A missing
file raises FileNotFoundError, one that may not be read PermissionError, a
file that is not a usable grid tesserant.GridError (all are OSError).

An open grid never changes: any number of threads may transform with it
at once, and transform() lets other Python threads run while it works. It
pickles by its path: where it is unpickled, the file is opened again.

For moves between any of the Australian datums (GDA2020, map grids,
heights), see tesserant.Transformer, which takes a Grid or its path.

>>> grid = tesserant.Grid("demo_se_australia.gsb")
>>> r = grid.transform([-37.8], [144.96], to="gda94")
>>> r.lat, r.lon, r.status
)");
    // The engine hands out a const grid; Python only ever reaches its const
    // members.
    auto open = [](const py::handle& path) {
        return std::const_pointer_cast<engine::Grid>(openGrid(path));
    };
    grid.def(py::init([open](const py::object& path) { return open(path); }), "path"_a,
             "Grid(path)\n\nOpens the NTv2 grid file at path (str or os.PathLike).");
    addConstructorCheck<std::shared_ptr<engine::Grid>>(grid, {"Grid", {"path"}, 1, {}});
    grid.def(py::pickle([](const engine::Grid& g) { return py::make_tuple(g.path()); },
                        [open](const py::tuple& state) {
                            if (state.size() != 1) {
                                throw py::value_error("not the state of a tesserant.Grid");
                            }
                            return open(state[0]);
                        }));
    grid.def("transform", &transformArrays, "lat"_a, "lon"_a, py::kw_only(), "to"_a = "gda94",
             "threads"_a = 0,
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
released while the points are moved.)");
    addCallCheck(grid, "transform", {"Grid.transform", {"lat", "lon"}, 2, {"to", "threads"}});
    grid.def_property_readonly("path", &engine::Grid::path, "The grid file's path.")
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

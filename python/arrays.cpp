// SPDX-License-Identifier: MIT
#include "python/arrays.h"

namespace tesserant::python {

using namespace pybind11::literals;

std::vector<DoubleArray> broadcastDoubles(std::initializer_list<py::handle> values) {
    py::module_ numpy = py::module_::import("numpy");
    py::list arrays;
    for (py::handle value : values) {
        // asarray first: a list of numbers becomes one array, and a value
        // that is not a number fails here with numpy's own message.
        arrays.append(numpy.attr("asarray")(value, "dtype"_a = numpy.attr("float64")));
    }
    py::tuple broadcast = numpy.attr("broadcast_arrays")(*arrays);
    std::vector<DoubleArray> out;
    out.reserve(broadcast.size());
    for (py::handle array : broadcast) {
        // broadcast_arrays gives views with zero strides; the engine wants
        // each value in place, so such views are copied out contiguously.
        out.push_back(DoubleArray::ensure(array));
    }
    return out;
}

}  // namespace tesserant::python

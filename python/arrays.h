// SPDX-License-Identifier: MIT
// Array arguments of the module's vectorised functions: anything numpy can
// read as numbers (arrays, lists, scalars), broadcast against each other as
// numpy broadcasts, as contiguous doubles; and the output arrays of the
// broadcast shape.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <initializer_list>
#include <vector>

namespace tesserant::python {

namespace py = pybind11;

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The arguments as double arrays of one common shape, in the order given.
// Raises ValueError when the shapes cannot be broadcast together and
// TypeError when a value is not a number.
std::vector<DoubleArray> broadcastDoubles(std::initializer_list<py::handle> values);

// A new, uninitialised array of the given shape.
template <typename T>
py::array_t<T> emptyLike(const DoubleArray& shapeOf) {
    return py::array_t<T>(
        std::vector<py::ssize_t>(shapeOf.shape(), shapeOf.shape() + shapeOf.ndim()));
}

}  // namespace tesserant::python

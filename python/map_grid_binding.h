// SPDX-License-Identifier: MIT
// tesserant.map_grid: the transformer's map grid conversions for numpy
// arrays.
#pragma once

#include <pybind11/pybind11.h>

namespace tesserant::python {

void bindMapGrid(pybind11::module_& m);

}  // namespace tesserant::python

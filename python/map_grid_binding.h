// SPDX-License-Identifier: MIT
// tesserant.map_grid: the transformer's map grid conversions for numpy
// arrays.
#pragma once

#include <pybind11/pybind11.h>

namespace tesserant::python {

void bindMapGrid(pybind11::module_& m);

// Defines zone_of in a module: the one zone rule, for tesserant.map_grid and
// tesserant.geodesy alike.
void defZoneOf(pybind11::module_& m);

}  // namespace tesserant::python

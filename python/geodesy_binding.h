// SPDX-License-Identifier: MIT
// tesserant.geodesy: the calculator's zones, factors, geodesics and VicGrid
// for numpy arrays.
#pragma once

#include <pybind11/pybind11.h>

namespace tesserant::python {

void bindGeodesy(pybind11::module_& m);

}  // namespace tesserant::python

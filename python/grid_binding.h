// SPDX-License-Identifier: MIT
// tesserant.Grid, tesserant.TransformResult and tesserant.GridError.
#pragma once

#include <pybind11/pybind11.h>

namespace tesserant::python {

void bindGrid(pybind11::module_& m);

}  // namespace tesserant::python

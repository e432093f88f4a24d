// SPDX-License-Identifier: MIT
// tesserant.Transformer, its result types and tesserant.reason_text.
#pragma once

#include <pybind11/pybind11.h>

namespace tesserant::python {

void bindTransformer(pybind11::module_& m);

}  // namespace tesserant::python

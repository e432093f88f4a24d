// SPDX-License-Identifier: MIT
// tesserant.Geoid and its result types, and the geoid arguments the
// Transformer takes the same way.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include <tesserant/geoid.h>

namespace tesserant::python {

void bindGeoid(pybind11::module_& m);

// A geoid_method/method argument: "bicubic" or "bilinear", any case.
tesserant::engine::GeoidMethod geoidMethodOf(const pybind11::handle& value, const char* argument);
const char* geoidMethodName(tesserant::engine::GeoidMethod method);

// A geoid argument: an open tesserant.Geoid, or the path of a model to open
// with the uncertainty file at uncertainty (None for none).
std::shared_ptr<const tesserant::engine::Geoid> geoidOf(const pybind11::handle& geoid,
                                                        const pybind11::handle& uncertainty);

}  // namespace tesserant::python

// SPDX-License-Identifier: MIT
// The results of the vectorised functions: named tuples of numpy arrays, so
// that a caller either unpacks them (e, n = ...) or reads them by name.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace tesserant::python {

// Makes collections.namedtuple(name, fields) in the module with the given
// docstring, and returns it.
pybind11::object addResultType(pybind11::module_& m, const std::string& name,
                               const std::string& fields, const std::string& doc);

}  // namespace tesserant::python

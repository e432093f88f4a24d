// SPDX-License-Identifier: MIT
// Opening a grid file from Python: any path-like object, and the failures
// as the OSError a Python user expects of a file (FileNotFoundError,
// PermissionError, IsADirectoryError), or tesserant.GridError for a file
// that is there but is no usable grid.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include <tesserant/engine.h>

namespace tesserant::python {

// Makes tesserant.GridError (an OSError) in the module.
void addGridError(pybind11::module_& m);

// The open grid at pathLike (str, bytes or os.PathLike), read with the
// interpreter lock released.
std::shared_ptr<const tesserant::engine::Grid> openGrid(const pybind11::handle& pathLike);

}  // namespace tesserant::python

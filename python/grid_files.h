// SPDX-License-Identifier: MIT
// Opening a grid file or a geoid model from Python: any path-like object,
// and the failures as the OSError a Python user expects of a file
// (FileNotFoundError, PermissionError, IsADirectoryError); a grid that is
// there but is no usable grid is tesserant.GridError, a geoid model that is
// no model this program can use a ValueError with the engine's reason.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include <tesserant/engine.h>
#include <tesserant/geoid.h>

namespace tesserant::python {

// Makes tesserant.GridError (an OSError) in the module.
void addGridError(pybind11::module_& m);

// The open grid at pathLike (str, bytes or os.PathLike), read with the
// interpreter lock released.
std::shared_ptr<const tesserant::engine::Grid> openGrid(const pybind11::handle& pathLike);

// The open geoid model at pathLike, with its uncertainty file when
// uncertaintyLike is not None.
std::shared_ptr<const tesserant::engine::Geoid> openGeoid(const pybind11::handle& pathLike,
                                                          const pybind11::handle& uncertaintyLike);

}  // namespace tesserant::python

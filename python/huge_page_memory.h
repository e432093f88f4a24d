// SPDX-License-Identifier: MIT
// Memory for large result arrays. numpy asks for transparent huge pages for
// large arrays too, but only the whole huge pages inside what malloc gives
// it get them: the ragged ends of every array are faulted in a small page
// at a time, which on virtual machines costs more than transforming the
// points. A large array here gets a mapping of its own, aligned to a huge
// page and rounded up to whole ones; up to 64 MB of the mappings of arrays
// that are gone are kept for the next ones, which a loop over a large file
// asks for again and again.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>

namespace tesserant::python {

namespace py = pybind11;

// Memory of `bytes` bytes, owned by `owner` (the array's base: the memory
// is released with it). Nothing (nullptr) for sizes where small pages serve
// as well, or when the system gives no mapping; the caller then lets numpy
// allocate.
void* hugePageMemory(std::size_t bytes, py::capsule& owner);

}  // namespace tesserant::python

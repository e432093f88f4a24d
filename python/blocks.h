// SPDX-License-Identifier: MIT
// Long arrays handed to the engine in short blocks, by one thread per core
// unless told otherwise: the work memory stays small however long the
// arrays are, and the blocks stay in the cache while they are worked on.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>

namespace tesserant::python {

// Points per call of the engine.
inline constexpr std::size_t kBlock = 4096;

// How many threads move n points: `threads` of them (0: one per core), but
// never more than there are blocks, so that short arrays stay on this
// thread. Raises ValueError for a negative count or one that is not a
// whole number.
unsigned threadsFor(const pybind11::handle& threads, std::size_t n);

// Calls work(start, count) for each block of [0, n) on `workers` threads,
// the calling one among them; each block goes to one thread only. Call it
// with the interpreter lock released: `work` must not touch Python.
void forEachBlock(std::size_t n, unsigned workers,
                  const std::function<void(std::size_t start, std::size_t count)>& work);

}  // namespace tesserant::python

// SPDX-License-Identifier: MIT
// What tesserant-batch does with its options: opens the grid as the desktop
// program does, then runs the point file, lists the grid or exports it.
#pragma once

#include <istream>
#include <ostream>

#include "transformer/batch/batch_options.h"

namespace tesserant::batch {

// Exit statuses.
inline constexpr int kExitAllTransformed = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitCannotRun = 2;

// Runs the command; `in` and `out` stand for "-", `err` takes the messages.
// `showProgress` puts a progress line on `err` while points are read.
int runBatch(const BatchOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
             bool showProgress);

}  // namespace tesserant::batch

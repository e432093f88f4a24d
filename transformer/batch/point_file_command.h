// SPDX-License-Identifier: MIT
// tesserant-batch on the desktop program's point files (DAT, CSV): the run
// as the desktop program does it, its failures on standard error, and the
// output written beside its name and moved there when the run has ended
// well (standard output and devices are written as the run goes).
#pragma once

#include <istream>
#include <ostream>

#include "transformer/batch/batch_options.h"
#include "transformer/batch/console_prompts.h"
#include "transformer/batch/failure_list.h"
#include "transformer/platform/log_sink.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant::batch {

// Runs the point file with the context (the grid and any datum chain made);
// the exit status.
int runPointFileCommand(const BatchOptions& options, TransformContext& context,
                        ConsolePrompts& prompts, tesserant::platform::LogSink& log,
                        FailureList& failures, std::istream& in, std::ostream& out,
                        std::ostream& err, bool showProgress);

}  // namespace tesserant::batch

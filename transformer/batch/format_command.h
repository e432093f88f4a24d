// SPDX-License-Identifier: MIT
// tesserant-batch on spreadsheet tables, plain coordinate streams and GIS
// layers: the files opened, the run, its failures on standard error and in
// the log, the counts, and the output moved under its name only when whole
// (an existing one only with --overwrite).
#pragma once

#include <istream>
#include <memory>
#include <ostream>

#include "transformer/batch/batch_options.h"
#include "transformer/batch/console_prompts.h"
#include "transformer/batch/failure_list.h"
#include "transformer/formats/format_run.h"
#include "transformer/platform/log_sink.h"

namespace tesserant::batch {

// Runs the table, xyz or GIS command with the transformation the command
// line chose (its grids opened); the exit status.
int runFormatCommand(const BatchOptions& options,
                     std::shared_ptr<const tesserant::formats::TransformChoice> choice,
                     ConsolePrompts& prompts, tesserant::platform::LogSink& log,
                     FailureList& failures, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tesserant::batch

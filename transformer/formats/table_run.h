// SPDX-License-Identifier: MIT
// A spreadsheet table through a Transformer: a header row of column names,
// the coordinate columns found by name (or named on the command line),
// every row written back with all its columns in place, the coordinates
// replaced (or, for a target of the other kind, the new ones added after
// them), and the accuracies and a status text added at the end. A row that
// cannot be moved keeps its values and says why in its status. The rows are
// moved on settings.threads threads; the output is the same on any number.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "transformer/formats/format_run.h"

namespace tesserant::formats {

// False with `error` set when the table cannot be run at all (no header, no
// coordinate columns, the output cannot be written).
bool runTable(const FormatSettings& settings, std::istream& in, std::ostream& out,
              FormatCounts& counts, std::string& error);

}  // namespace tesserant::formats

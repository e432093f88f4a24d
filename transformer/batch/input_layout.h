// SPDX-License-Identifier: MIT
// The layout of an input file read from its first lines, for a command line
// without --format: a spreadsheet table saved as .csv is not a point file.
#pragma once

#include <string>

#include "transformer/formats/table_columns.h"

namespace tesserant::batch {

// Whether the regular file at `path` starts as a table: a header row of
// column names with coordinate columns among them, its rows after it. A
// file that cannot be read, or is no regular file (a pipe would lose what
// is read of it), is not looked at: false. `choice` as for
// formats::looksLikeTable.
bool inputLooksLikeTable(const std::string& path, const tesserant::formats::ColumnChoice& choice);

}  // namespace tesserant::batch

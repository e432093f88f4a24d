// SPDX-License-Identifier: MIT
// Whether a text file is a spreadsheet table rather than a point file of
// the desktop program, from its first lines: a table's first line names its
// coordinate columns and its rows follow at once, while a point file's
// header, whatever its first line says, ends at its first empty line.
#pragma once

#include <string_view>

#include "transformer/formats/table_columns.h"

namespace tesserant::formats {

// `head`: the file's first bytes (a few kilobytes; a line cut at the end is
// not looked at). `choice`: what the command line says of the columns (a
// CRS that fixes the zone needs no zone column).
bool looksLikeTable(std::string_view head, const ColumnChoice& choice = {});

}  // namespace tesserant::formats

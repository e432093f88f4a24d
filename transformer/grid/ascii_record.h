// SPDX-License-Identifier: MIT
// Values of ASCII grid lines: a header line holds its 8-character name in
// columns 1-8 and its value from column 9; a node line holds four fields of
// 10 characters. A value that cannot be read gives 0.
#pragma once

#include <string>

namespace tesserant::grid {

// The integer from column 9 ("%ld").
long asciiLong(const std::string& line);
// The decimal number from column 9 ("%lf").
double asciiDouble(const std::string& line);
// The 8 characters from column 9, NUL added; characters beyond the line
// are NULs.
void asciiText(const std::string& line, char value[9]);
// Node field 0-3 (columns 1-10, 11-20, 21-30, 31-40) as a decimal number.
double asciiField(const std::string& line, int field);

}  // namespace tesserant::grid

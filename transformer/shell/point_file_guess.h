// SPDX-License-Identifier: MIT
// The coordinate type a point file's first point line is written in, when
// that line leaves no doubt: three numbers a value (degrees, minutes,
// seconds), values beyond any angle (map grid metres), or digits after the
// point that cannot be minutes and seconds (decimal degrees). A line that
// packed ddd.mmss could equally have written proposes nothing.
#pragma once

#include <optional>
#include <string>

namespace tesserant::shell {

// `format`: 0 DAT, 1 CSV. The type's code (0 projection, 1 separate DMS,
// 2 decimal degrees), or nothing when the file cannot be read, has no point
// line, or its first point line could be more than one type.
std::optional<int> guessCoordinateType(const std::string& path, int format);

// The same for one point line.
std::optional<int> guessLineType(const std::string& line, int format);

}  // namespace tesserant::shell

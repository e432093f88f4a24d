// SPDX-License-Identifier: MIT
// The datum a grid file says it moves points from: the value of its
// SYSTEM_F record ("AGD66", "AGD84"), which names the output CRS of a GIS
// layer moved back to AGD.
#pragma once

#include <string>

namespace tesserant::formats {

// The SYSTEM_F value of the binary or text grid at `path`, blanks trimmed;
// empty when it cannot be read.
std::string gridSourceDatum(const std::string& path);

}  // namespace tesserant::formats

// SPDX-License-Identifier: MIT
// Shared by the datum tests: degrees, and the demo grid opened as the
// interpolation needs it.
#pragma once

#include <string>

#include "transformer/grid/grid_shift.h"

namespace tesserant::test {

inline constexpr double kDegree = 0.017453292519943295;

// The sample AGD66 -> GDA94 demo grid; a grid with no table when it cannot
// be read.
grid::GridHandles openDemoGrid();

}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// Grid coordinates typed without their trailing zeros ("35+56" for 350000
// 5600000) are scaled up to the expected number of integer digits.
#pragma once

namespace zonark::console {

// East to 6 integer digits and north to 7; values of 0 or below are left
// alone. A value with too many digits is scaled down (3524141 east gives
// 352414.1). Used for AMG, MGA and pseudo-AMG coordinates.
void expandGridShorthand(double& east, double& north);

// Both values to 7 integer digits: VicGrid and VicGrid94 coordinates.
void expandVicGridShorthand(double& x, double& y);

}  // namespace zonark::console

// SPDX-License-Identifier: MIT
#include "calculator/console/shorthand.h"

#include <cmath>

namespace zonark::console {
namespace {

// Scales a positive value so that it has `digits` integer digits.
void expandTo(double& value, int digits) {
    // Not a number or infinite: there are no digits to count.
    if (value <= 0.0 || !std::isfinite(value)) return;
    int k = static_cast<int>(std::log10(value));  // truncated toward zero
    if (k != digits - 1) value *= std::pow(10.0, digits - 1 - k);
}

}  // namespace

void expandGridShorthand(double& east, double& north) {
    expandTo(east, 6);
    expandTo(north, 7);
}

void expandVicGridShorthand(double& x, double& y) {
    expandTo(x, 7);
    expandTo(y, 7);
}

}  // namespace zonark::console

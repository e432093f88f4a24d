// SPDX-License-Identifier: MIT
#include "calculator/console/options.h"

namespace zonark::console {

bool runOption(Calculator& calc, int option, int subNumber) {
    if (option >= 1 && option <= 3) return runGridConversion(calc, subNumber);
    if (option >= 4 && option <= 7) return runBearingOption(calc, subNumber);
    if (option >= 8 && option <= 9) return runFactorOption(calc, subNumber);
    if (option >= 10 && option <= 13) return runVicGridConversion(calc, subNumber);
    if (option >= 14 && option <= 17) return runPseudoConversion(calc, subNumber);
    return false;
}

}  // namespace zonark::console

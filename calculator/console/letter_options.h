// SPDX-License-Identifier: MIT
// The letter options that change a setting: F (output file), H (default
// height), Z (default zone) and P (print every result).
#pragma once

namespace zonark::console {

struct Calculator;

// Each starts with the option line in calc.input.line; the rest of that line
// after the letter, when there is any, is the first answer.
void setOutputFile(Calculator& calc);
void setDefaultHeight(Calculator& calc);
void setDefaultZone(Calculator& calc);
void toggleAutoPrint(Calculator& calc);

}  // namespace zonark::console

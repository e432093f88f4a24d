// The numbered options 1 to 17.
#pragma once

namespace zonark::console {

struct Calculator;

// Runs a numbered option with its sub-number. True when the option completed
// with a result in calc.result, false when it was cancelled.
bool runOption(Calculator& calc, int option, int subNumber);

}  // namespace zonark::console

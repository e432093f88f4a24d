// SPDX-License-Identifier: MIT
// The menu screen, the option prompt with its letter options, the dispatch
// of numbered options and the finish of a run.
#pragma once

#include <string>

namespace zonark::console {

struct Calculator;

// Clears the screen and draws the title, the menu of the current mode with
// its default values, and the status line on row 11.
void drawMenu(Calculator& calc);

// Writes the default zone, ISG zone (AMG mode) and height over the menu's
// placeholders.
void writeMenuValues(Calculator& calc);

// Rewrites row 11: the mode text and, centred, "Listing all results to - %s"
// when `listing`, else "Current output file is - %s".
void writeStatusLine(Calculator& calc, bool listing);

// Reads at the option prompt until an option to run: the option number (1 to
// 17), or 0 to finish. Letter options are carried out on the way.
int readOption(Calculator& calc);

// The sub-number an option is run with.
int subNumber(int option);

}  // namespace zonark::console

// The option prompt, the letter options, the dispatch of numbered options and
// the finish of a run.
#pragma once

namespace zonark::console {

struct Calculator;

// Clears the screen and draws the title, the menu of the current mode with
// its default values, and the status line on row 11.
void drawMenu(Calculator& calc);

// Rewrites row 11: the mode text and the output file text.
void writeStatusLine(Calculator& calc);

}  // namespace zonark::console

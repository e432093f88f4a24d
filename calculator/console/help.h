// SPDX-License-Identifier: MIT
// The eight help pages of the "?" option.
#pragma once

#include <string>

namespace zonark::console {

struct Calculator;

// Shows the pages one after another, each waiting for a key at the keyboard:
// Esc ends the help, any other key shows the next page; any key ends the last
// page. The caller redraws the menu.
void showHelp(Calculator& calc);

// The lines of a help page, 1 to 8, as written from (0, 0); the degree sign
// of the angle examples is `degree`.
std::string helpPage(int page, const std::string& degree);

// The degree sign as this terminal can show it: "°" in UTF-8 when the
// locale's character set (LC_ALL, LC_CTYPE or LANG, the first one set) is
// UTF-8, else a lower-case "o".
std::string degreeSign();

}  // namespace zonark::console

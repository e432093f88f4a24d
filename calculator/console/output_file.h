// SPDX-License-Identifier: MIT
// Results and coordinate lists appended to the output file.
#pragma once

#include <ctime>
#include <string>

namespace zonark::console {

struct Calculator;

// The last result block ("-" and auto-print).
void printResult(Calculator& calc);

// The list of every saved point with a time stamp (L and the finish).
void printList(Calculator& calc);

// "** Co-ords calculated at %2d:%2.2d %s, %s, %s %2d, %d  **" for a local
// time: 12-hour clock, English day and month names.
std::string timeStampText(const std::tm& time);

}  // namespace zonark::console

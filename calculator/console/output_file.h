// Results and coordinate lists appended to the output file.
#pragma once

namespace zonark::console {

struct Calculator;

// The last result block ("-" and auto-print).
void printResult(Calculator& calc);

// The list of every saved point with a time stamp (L and the finish).
void printList(Calculator& calc);

}  // namespace zonark::console

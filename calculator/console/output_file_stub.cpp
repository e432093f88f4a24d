// Stand-in until the output file is built: nothing is written.
#include "calculator/console/output_file.h"

namespace zonark::console {

void printResult(Calculator&) {}
void printList(Calculator&) {}

}  // namespace zonark::console

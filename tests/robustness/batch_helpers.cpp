// SPDX-License-Identifier: MIT
#include "batch_test_helpers.h"

#include <sstream>

namespace tesserant::robustness {

std::vector<std::string> outputPointLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    int markers = 0;
    while (std::getline(in, line)) {
        // The marker is counted after the push, so the second ">>>" line itself is not kept. Empty
        // lines are dropped, and fewer than two markers give no lines at all.
        if (markers >= 2 && !line.empty()) lines.push_back(line);
        if (line == ">>>") ++markers;
    }
    return lines;
}

}  // namespace tesserant::robustness

// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_input_error.h"

#include "common/text_format.h"

namespace tesserant::grid {

std::string gridInputErrorLocation(long subGridNumber, long nodeNumber) {
    if (subGridNumber == -1) return "Location: Overview Header.";
    if (nodeNumber == -1)
        return common::format("Location: Grid File %ld, Sub File Header.", subGridNumber);
    return common::format("Location: Grid File %ld, Sub File %ld.", subGridNumber, nodeNumber);
}

void reportGridInputError(platform::Prompts& prompts, long subGridNumber, long nodeNumber,
                          const std::string& reason) {
    prompts.showMessage(
        common::format("Input Error: %s %s",
                       gridInputErrorLocation(subGridNumber, nodeNumber).c_str(), reason.c_str()),
        platform::MessageIcon::Exclamation);
}

}  // namespace tesserant::grid

// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_input_error.h"

#include "common/text_format.h"

namespace tesserant::grid {

// Sub-grid -1 wins whatever the node is; (3, -1) gives "Location: Grid File 3, Sub File Header."
std::string gridInputErrorLocation(long subGridNumber, long nodeNumber) {
    if (subGridNumber == -1) return "Location: Overview Header.";
    if (nodeNumber == -1)
        return common::format("Location: Grid File %ld, Sub File Header.", subGridNumber);
    return common::format("Location: Grid File %ld, Sub File %ld.", subGridNumber, nodeNumber);
}

namespace {

// Shared by the box and the collected message so that both carry the same text; reason "R" at the
// overview gives "Input Error: Location: Overview Header. R".
std::string inputErrorText(long subGridNumber, long nodeNumber, const std::string& reason) {
    return common::format("Input Error: %s %s",
                          gridInputErrorLocation(subGridNumber, nodeNumber).c_str(),
                          reason.c_str());
}

}  // namespace

void reportGridInputError(platform::Prompts& prompts, long subGridNumber, long nodeNumber,
                          const std::string& reason) {
    prompts.showMessage(inputErrorText(subGridNumber, nodeNumber, reason),
                        platform::MessageIcon::Exclamation);
}

void addGridInputError(GridMessages& messages, long subGridNumber, long nodeNumber,
                       const std::string& reason) {
    messages.push_back(GridMessage{inputErrorText(subGridNumber, nodeNumber, reason),
                                   platform::MessageIcon::Exclamation});
}

// Each box is shown in turn, in the order the reader added them.
void showGridMessages(const GridMessages& messages, platform::Prompts& prompts) {
    for (const GridMessage& message : messages) prompts.showMessage(message.text, message.icon);
}

}  // namespace tesserant::grid

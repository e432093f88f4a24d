// SPDX-License-Identifier: MIT
// The grid readers' failure messages: the readers collect them as values,
// and the programs show them as their boxes.
#pragma once

#include <string>
#include <vector>

#include "transformer/platform/prompts.h"

namespace tesserant::grid {

// Shows "Input Error: %s %s" (location text, reason) with the exclamation
// icon. The location is "Location: Overview Header." for sub-grid number -1,
// "Location: Grid File %ld, Sub File Header." for node number -1, else
// "Location: Grid File %ld, Sub File %ld.". An empty reason stands for a read
// error at that place.
void reportGridInputError(platform::Prompts& prompts, long subGridNumber, long nodeNumber,
                          const std::string& reason);

struct GridMessage {
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Exclamation;
};
// What a reader found wrong, in the order found.
using GridMessages = std::vector<GridMessage>;

// Adds the "Input Error: ..." message that reportGridInputError shows.
void addGridInputError(GridMessages& messages, long subGridNumber, long nodeNumber,
                       const std::string& reason);

// Shows each message as a box, in order.
void showGridMessages(const GridMessages& messages, platform::Prompts& prompts);

// The location text alone.
std::string gridInputErrorLocation(long subGridNumber, long nodeNumber);

}  // namespace tesserant::grid

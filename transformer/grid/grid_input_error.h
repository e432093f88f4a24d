// SPDX-License-Identifier: MIT
// The grid readers' failure box.
#pragma once

#include <string>

#include "transformer/platform/prompts.h"

namespace tesserant::grid {

// Shows "Input Error: %s %s" (location text, reason) with the exclamation
// icon. The location is "Location: Overview Header." for sub-grid number -1,
// "Location: Grid File %ld, Sub File Header." for node number -1, else
// "Location: Grid File %ld, Sub File %ld.". An empty reason stands for a read
// error at that place.
void reportGridInputError(platform::Prompts& prompts, long subGridNumber, long nodeNumber,
                          const std::string& reason);

// The location text alone.
std::string gridInputErrorLocation(long subGridNumber, long nodeNumber);

}  // namespace tesserant::grid

// SPDX-License-Identifier: MIT
// What the form keeps besides its controls' texts.
#pragma once

#include <string>

#include "transformer/workflow/transform_context.h"

namespace tesserant::shell {

// Display types of the form and coordinate types of point files.
constexpr int kDisplayProjection = 0;
constexpr int kDisplayDms = 1;
constexpr int kDisplayDecimal = 2;
constexpr int kDisplayPackedDms = 3;

struct FormState {
    // The grid copy, the points, accuracies, direction, mode and counters.
    TransformContext context;
    int displayInputType = kDisplayDms;
    int displayOutputType = kDisplayDms;
    bool inputValid = false;
    bool canToGDA94 = false;
    bool canToAGD = false;
    std::string zoneText = "0";
};

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// The four values of one node record, widened to doubles, in arc-seconds.
#pragma once

namespace tesserant::grid {

struct NodeValues {
    double latShift = 0;
    double longShift = 0;     // west positive
    double latAccuracy = 0;   // negative: unknown
    double longAccuracy = 0;  // negative: unknown
};

}  // namespace tesserant::grid

// SPDX-License-Identifier: MIT
// The four values of one node record, widened to doubles, in arc-seconds.
#pragma once

namespace tesserant::grid {

// Left unset until a reader fills it (every point reads four); NodeValues{}
// is all zeros.
struct NodeValues {
    double latShift;
    double longShift;     // west positive
    double latAccuracy;   // negative: unknown
    double longAccuracy;  // negative: unknown
};

}  // namespace tesserant::grid

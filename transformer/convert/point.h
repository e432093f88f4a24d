// SPDX-License-Identifier: MIT
// The point record that travels between the readers, the conversions, the
// grid interpolation and the writers of the transformer.
#pragma once

namespace tesserant {

// Coordinate kinds of a point record.
constexpr int kKindGeographic = 2;
constexpr int kKindMapGrid = 3;

// Height value that marks "no height given".
constexpr double kNoHeight = -999.0;

// One point. Geographic points hold the latitude (radians, south negative)
// in `first` and the longitude (radians, east positive unless a caller says
// otherwise) in `second`; map grid points hold easting and northing in
// metres. The height is carried through every conversion unchanged.
struct PointRecord {
    double first = 0.0;
    double second = 0.0;
    double height = kNoHeight;
    int zone = -1;
    int kind = -1;
};

}  // namespace tesserant

// SPDX-License-Identifier: MIT
// Conversions between geographic coordinates and map grid coordinates of the
// 6-degree Transverse Mercator zones (AMG on ANS, MGA on GRS80).
#pragma once

#include "transformer/convert/ellipsoid.h"
#include "transformer/convert/point.h"

namespace tesserant::platform {
class Prompts;
}

namespace tesserant {

// Map grid point (kind 3, zone 0-60) to geographic point (radians, east
// positive). Returns false when the point is not a map grid point (and then
// shows "Input coordinates are not projection." through `prompts` when one is
// given, leaving `out` unchanged), when its zone is outside 0-60, or when the
// foot-point latitude does not converge. The height and zone are carried.
bool gridToGeographic(const Ellipsoid& ellipsoid, const ZoneProjection& projection,
                      const PointRecord& in, PointRecord& out,
                      tesserant::platform::Prompts* prompts = nullptr);

// Geographic point (kind 2, radians, east positive) to map grid point. The
// zone is the point's own when it lies in 0-60, else it is found from the
// longitude. Returns false only when the point is not geographic (showing
// "Input coordinates are not geographic." through `prompts` when given).
bool geographicToGrid(const Ellipsoid& ellipsoid, const ZoneProjection& projection,
                      const PointRecord& in, PointRecord& out,
                      tesserant::platform::Prompts* prompts = nullptr);

}  // namespace tesserant

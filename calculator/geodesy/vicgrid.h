// SPDX-License-Identifier: MIT
// Geographicals to and from VicGrid (on AGD66) / VicGrid94 (on GDA94), the
// Victorian state-wide Lambert conformal conic grid, on the active datum.
#pragma once

#include "calculator/geodesy/coordinates.h"

namespace zonark::geodesy {

// VicGrid coordinates of a point. The latitude is always taken as south,
// whatever its sign.
GridCoord geoToVicGrid(double latitude, double longitude);

// Latitude (positive south) and longitude of VicGrid coordinates. The
// latitude comes from Newton's method (at most 20 steps); when steps is given
// it receives the number of steps made.
GeoCoord vicGridToGeo(double easting, double northing, int* steps = nullptr);

}  // namespace zonark::geodesy

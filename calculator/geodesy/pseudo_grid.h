// SPDX-License-Identifier: MIT
// Geographicals to and from the pseudo-AMG grid of the Ordinex map products:
// one Transverse Mercator plane on 145 E with scale factor 1 and the map
// grid's false origin. Uses whatever datum is active (no default selection).
#pragma once

#include "calculator/geodesy/coordinates.h"

namespace zonark::geodesy {

GridCoord geoToPseudo(double latitude, double longitude);
GeoCoord pseudoToGeo(double easting, double northing);

}  // namespace zonark::geodesy

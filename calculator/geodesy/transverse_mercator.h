// SPDX-License-Identifier: MIT
// Geographicals to and from map grid zone coordinates (AMG on AGD66, MGA on
// GDA94): 6-degree Transverse Mercator zones, k0 0.9996, false origin
// 500000 m E, 10000000 m N, on the active datum.
#pragma once

#include "calculator/geodesy/coordinates.h"

namespace zonark::geodesy {

// Zone coordinates of a point (latitude positive south, longitude east).
// Nothing is range-checked; far outside the zone the result is less accurate.
GridCoord geoToGrid(int zone, double latitude, double longitude);

// Latitude (positive south) and longitude of zone coordinates.
GeoCoord gridToGeo(int zone, double easting, double northing);

}  // namespace zonark::geodesy

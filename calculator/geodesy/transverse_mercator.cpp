// SPDX-License-Identifier: MIT
// Geographicals to and from map grid zone coordinates (AMG, MGA).
//
// The series themselves are in tm_series.cpp (Redfearn, in the form of the
// GDA Technical Manual); this file fixes the zone's central meridian,
// 6*zone - 183 degrees east, and the central scale factor 0.9996.
#include "calculator/geodesy/transverse_mercator.h"

#include "calculator/geodesy/tm_series.h"
#include "calculator/geodesy/zones.h"

namespace zonark::geodesy {

GridCoord geoToGrid(int zone, double latitude, double longitude) {
    const DatumRecord& d = datumForComputing();
    return detail::tmForward(d, centralMeridian(zone), detail::kZoneScale, latitude, longitude);
}

GeoCoord gridToGeo(int zone, double easting, double northing) {
    const DatumRecord& d = datumForComputing();
    return detail::tmInverse(d, centralMeridian(zone), detail::kZoneScale, easting, northing);
}

}  // namespace zonark::geodesy

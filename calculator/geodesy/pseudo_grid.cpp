// SPDX-License-Identifier: MIT
// Geographicals to and from the pseudo-AMG grid of the Ordinex map products.
//
// The same Redfearn series as the map grid zones (tm_series.cpp) on one
// plane centred on 145 E with scale factor 1: no k0 in the easting and
// northing, and the northing is taken as the meridian distance unscaled.
// Unlike the zone operations these read the active datum as it stands: the
// calculator always has one selected by the time these are reached.
#include "calculator/geodesy/pseudo_grid.h"

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/tm_series.h"

namespace zonark::geodesy {

GridCoord geoToPseudo(double latitude, double longitude) {
    return detail::tmForward(activeDatum(), kPseudoCentralMeridian, detail::kUnitScale, latitude,
                             longitude);
}

GeoCoord pseudoToGeo(double easting, double northing) {
    return detail::tmInverse(activeDatum(), kPseudoCentralMeridian, detail::kUnitScale, easting,
                             northing);
}

}  // namespace zonark::geodesy

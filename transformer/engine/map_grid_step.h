// SPDX-License-Identifier: MIT
// The map grid side of a transformation: geographic coordinates to and from
// the 6-degree Transverse Mercator zones of AMG (ANS ellipsoid) and MGA
// (GRS80): scale factor 0.9996 on the central meridian (zone * 6 - 183
// degrees), false easting 500 000 m, false northing 10 000 000 m.
//
// The projection is Krueger's series to the sixth order in n as given by
// Karney, "Transverse Mercator with an accuracy of a few nanometers",
// J. Geodesy 85 (2011), in GeographicLib's TransverseMercator: within 5 nm
// of the exact projection up to 3900 km from the central meridian, and the
// same series as PROJ's "utm"/"tmerc". Points further than 15 degrees of
// longitude from the meridian are refused (OutsideMapGrid): no map grid
// user means them, and the series loses its accuracy beyond.
#pragma once

#include <GeographicLib/TransverseMercator.hpp>

#include "tesserant/engine.h"
#include "transformer/convert/ellipsoid.h"

namespace tesserant::engine {

// The zone holding a longitude in degrees, by the one zone rule of
// map_grid::zoneOf, longitudes beyond +-180 taken round the globe first; 0
// for a longitude that is not a number.
int zoneOfLongitude(double degrees);

class MapGridProjection {
  public:
    explicit MapGridProjection(const Ellipsoid& ellipsoid);

    // Latitude and longitude in radians (east positive) to easting and
    // northing in the zone (1-60). Reason::None on success.
    Reason toGrid(double latitude, double longitude, int zone, double& easting,
                  double& northing) const;
    Reason toGeographic(double easting, double northing, int zone, double& latitude,
                        double& longitude) const;

  private:
    GeographicLib::TransverseMercator tm_;
    double quarterMeridian_;  // metres on the grid, pole to equator
};

}  // namespace tesserant::engine

// SPDX-License-Identifier: MIT
// Azimuths and distance on the spheroid between two geographical points,
// and the reverse (Robbins' closed series, good for lines up to a few
// hundred kilometres; no iteration).
#pragma once

#include "calculator/geodesy/grid_line.h"

namespace zonark::geodesy {

struct GeoLineEnd {
    double latitude = 0.0;   // degrees, positive south
    double longitude = 0.0;  // degrees east
    double reverse = 0.0;    // azimuth 2 -> 1, degrees
};

// Azimuths 1->2 and 2->1 (true, degrees) and the distance (metres).
LineResult geodeticInverse(double latitude1, double longitude1, double latitude2,
                           double longitude2);

// Point 2 from point 1, an azimuth (degrees) and a distance (metres), with
// the azimuth 2->1. An azimuth of 0 gives the due-north point.
GeoLineEnd geodeticDirect(double latitude1, double longitude1, double azimuth, double distance);

}  // namespace zonark::geodesy

// SPDX-License-Identifier: MIT
// Bearing and distance between two points of one map grid zone, and the
// reverse: the second point from a bearing and a spheroidal distance.
#pragma once

namespace zonark::geodesy {

// A line between two points: directions at both ends (degrees clockwise from
// north, 0 <= value < 360) and its length on the spheroid in metres. Grid
// bearings for the map grid operations, azimuths for the geodesic ones.
struct LineResult {
    double forward = 0.0;   // direction 1 -> 2 at point 1
    double reverse = 0.0;   // direction 2 -> 1 at point 2
    double distance = 0.0;  // metres on the spheroid
};

// The end of a line found from its start.
struct GridLineEnd {
    double easting = 0.0;
    double northing = 0.0;
    double reverse = 0.0;  // grid bearing 2 -> 1, degrees
};

// Grid bearings 1->2 and 2->1 and the spheroidal distance between two points
// of the same zone.
LineResult gridBearingDistance(double e1, double n1, double e2, double n2);

// Point 2 from point 1, a grid bearing (degrees) and a spheroidal distance
// (metres), with the bearing 2->1.
GridLineEnd gridFromBearingDistance(double e1, double n1, double bearing, double distance);

}  // namespace zonark::geodesy

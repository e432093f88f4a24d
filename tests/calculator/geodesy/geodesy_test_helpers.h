// SPDX-License-Identifier: MIT
// Shared pieces of the geodesy tests: the worked-example points and the
// texts results are compared by, so that a value "agrees to the printed
// digit" exactly when its printed text agrees.
#pragma once

#include <string>

#include "calculator/geodesy/angles.h"
#include "common/text_format.h"

namespace zonark::geodesy::testing {

// Flinders Peak and Buninyong, the classic Victorian test line (GDA94).
inline double flindersLat() {
    return dmsToDegrees(37, 57, 3.7203);
}
inline double flindersLon() {
    return dmsToDegrees(144, 25, 29.5244);
}
inline double buninyongLat() {
    return dmsToDegrees(37, 39, 10.1561);
}
inline double buninyongLon() {
    return dmsToDegrees(143, 55, 35.3839);
}

// Metres to the millimetre, as the results are printed.
inline std::string mm(double metres) {
    return common::format("%.3f", metres);
}

// An angle as d mm ss.ss, the way bearings and azimuths are printed.
inline std::string dms2(double degrees) {
    const Dms d = degreesToDms(degrees);
    return common::format("%d %02d %05.2f", d.degrees, d.minutes, d.seconds);
}

}  // namespace zonark::geodesy::testing

// SPDX-License-Identifier: MIT
// Angle units and the angle texts of the transformer: degrees, minutes and
// seconds, the packed ddd.mmss text, and their printed forms.
#pragma once

#include <string>

namespace tesserant {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kRadiansToArcSeconds = 206264.80624709636;
constexpr double kArcSecondsToDegrees = 0.0002777777777777778;
constexpr double kArcSecondsToRadians = 4.84813681109536e-6;
constexpr double kMinutesToDegrees = 0.016666666666666666;

inline double degreesToRadians(double v) {
    return v * kDegreesToRadians;
}
inline double radiansToDegrees(double v) {
    return v * kRadiansToDegrees;
}
inline double radiansToArcSeconds(double v) {
    return v * kRadiansToArcSeconds;
}
inline double arcSecondsToDegrees(double v) {
    return v * kArcSecondsToDegrees;
}
inline double arcSecondsToRadians(double v) {
    return v * kArcSecondsToRadians;
}

// Degrees, minutes and seconds of an angle. For a negative angle the sign
// sits on the first part that is not zero; the others are not negative.
struct Dms {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;
};

// Any negative part makes the whole angle negative.
double dmsToRadians(int degrees, int minutes, double seconds);

Dms radiansToDms(double radians);

// Reads a packed text such as "-37.452312345" (37 deg 45 min 23.12345 sec
// south). Fails when there is no point or the point comes first.
bool parsePackedDms(const std::string& text, Dms& dms);

bool packedTextToRadians(const std::string& text, double& radians);

// "-37.452312345" for -(37 45 23.12345) with 5 decimals.
std::string formatPackedDms(double radians, int decimals);

// "-37 45 21.600" for -(37 45 21.6) with 3 decimals and a blank separator.
std::string formatDms(double radians, int decimals, const std::string& separator);

}  // namespace tesserant

// SPDX-License-Identifier: MIT
// Ellipsoid constants from the semi-major axis and inverse flattening, and
// the ellipsoids and the projection of the transformer.
#include "transformer/convert/ellipsoid.h"

#include <cmath>

namespace tesserant {

Ellipsoid makeEllipsoid(const std::string& name, double a, double inverseFlattening) {
    Ellipsoid el;
    el.name = name;
    el.a = a;
    el.f = 1.0 / inverseFlattening;
    el.b = a * (1.0 - el.f);
    el.e2 = (a * a - el.b * el.b) / (a * a);
    el.ep2 = (a * a - el.b * el.b) / (el.b * el.b);
    el.e = std::sqrt(el.e2);
    el.ep = std::sqrt(el.ep2);
    return el;
}

ZoneProjection makeZoneProjection(const std::string& name, double falseEasting,
                                  double falseNorthing, double scaleFactor) {
    return ZoneProjection{name, falseEasting, falseNorthing, scaleFactor};
}

Ellipsoid ansEllipsoid() {
    return makeEllipsoid("ANS", 6378160.0, 298.25);
}

Ellipsoid grs80Ellipsoid() {
    return makeEllipsoid("GRS80", 6378137.0, 298.257222101);
}

ZoneProjection utmProjection() {
    return makeZoneProjection("UTM", 500000.0, 10000000.0, 0.9996);
}

}  // namespace tesserant

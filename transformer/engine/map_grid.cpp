// SPDX-License-Identifier: MIT
// The public face of the transformer's map grid conversions
// (transformer/convert/map_grid.h) in degrees.
#include "tesserant/map_grid.h"

#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/convert/map_grid.h"

namespace tesserant::map_grid {

namespace {

const tesserant::Ellipsoid& ellipsoidRecord(Ellipsoid ellipsoid) {
    static const tesserant::Ellipsoid ans = ansEllipsoid();
    static const tesserant::Ellipsoid grs80 = grs80Ellipsoid();
    return ellipsoid == Ellipsoid::Ans ? ans : grs80;
}

const ZoneProjection& zones() {
    static const ZoneProjection utm = utmProjection();
    return utm;
}

}  // namespace

int zoneOf(double lon) {
    ToGridResult result = toGrid(Ellipsoid::Grs80, 0.0, lon, 0);
    return result.point.zone;
}

ToGridResult toGrid(Ellipsoid ellipsoid, double lat, double lon, int zone) {
    PointRecord in;
    in.first = degreesToRadians(lat);
    in.second = degreesToRadians(lon);
    in.kind = kKindGeographic;
    in.zone = zone >= 1 && zone <= 60 ? zone : -1;
    PointRecord out;
    ToGridResult result;
    if (zone != 0 && in.zone < 0) return result;
    result.ok = geographicToGrid(ellipsoidRecord(ellipsoid), zones(), in, out);
    result.point = GridPoint{out.zone, out.first, out.second};
    return result;
}

ToGeoResult toGeographic(Ellipsoid ellipsoid, GridPoint point) {
    PointRecord in;
    in.first = point.easting;
    in.second = point.northing;
    in.kind = kKindMapGrid;
    in.zone = point.zone;
    PointRecord out;
    ToGeoResult result;
    result.ok = point.zone >= 1 && point.zone <= 60 &&
                gridToGeographic(ellipsoidRecord(ellipsoid), zones(), in, out);
    if (result.ok)
        result.point = GeoPoint{radiansToDegrees(out.first), radiansToDegrees(out.second)};
    return result;
}

}  // namespace tesserant::map_grid

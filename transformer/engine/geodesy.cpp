// SPDX-License-Identifier: MIT
// The public face of the calculator's geodesy: each call selects the datum
// it is given on the calling thread (the active datum is per thread), turns
// the latitude round to the calculator's south-positive count, and restores
// whatever datum that thread had chosen before.
#include "tesserant/geodesy.h"

#include "calculator/geodesy/geodesy.h"

namespace tesserant::geodesy {

namespace {

namespace zg = zonark::geodesy;

class DatumScope {
  public:
    explicit DatumScope(Datum datum) : previous_(zg::activeDatum().code) {
        zg::selectDatum(static_cast<int>(datum));
    }
    ~DatumScope() {
        if (previous_ == 0) {
            zg::clearDatum();
        } else {
            zg::selectDatum(previous_);
        }
    }
    DatumScope(const DatumScope&) = delete;
    DatumScope& operator=(const DatumScope&) = delete;

  private:
    int previous_;
};

int zoneFor(double lon, int zone) {
    return zone != 0 ? zone : zg::zoneFromLongitude(lon);
}

GeoPoint northPositive(const zg::GeoCoord& geo) {
    return GeoPoint{-geo.latitude, geo.longitude};
}

Line line(const zg::LineResult& result) {
    return Line{result.forward, result.reverse, result.distance};
}

}  // namespace

int zoneOf(double lon) {
    return zg::zoneFromLongitude(lon);
}

int centralMeridian(int zone) {
    return zg::centralMeridian(zone);
}

GridPoint toGrid(Datum datum, double lat, double lon, int zone) {
    DatumScope scope(datum);
    const int used = zoneFor(lon, zone);
    const zg::GridCoord grid = zg::geoToGrid(used, -lat, lon);
    return GridPoint{used, grid.easting, grid.northing};
}

GeoPoint toGeographic(Datum datum, GridPoint point) {
    DatumScope scope(datum);
    return northPositive(zg::gridToGeo(point.zone, point.easting, point.northing));
}

GridPoint toZone(Datum datum, GridPoint point, int zone) {
    const GeoPoint geo = toGeographic(datum, point);
    return toGrid(datum, geo.lat, geo.lon, zone);
}

Factors factors(Datum datum, double lat, double lon, double height, int zone) {
    DatumScope scope(datum);
    Factors f;
    zg::geoFactors(-lat, lon, height, zoneFor(lon, zone), &f.scaleFactor, &f.heightFactor,
                   &f.combinedFactor, &f.convergence);
    return f;
}

Factors gridFactors(Datum datum, double easting, double northing, double height) {
    DatumScope scope(datum);
    Factors f;
    zg::gridFactors(easting, northing, height, &f.scaleFactor, &f.heightFactor, &f.combinedFactor,
                    &f.convergence);
    return f;
}

Line inverse(Datum datum, GeoPoint from, GeoPoint to) {
    DatumScope scope(datum);
    return line(zg::geodeticInverse(-from.lat, from.lon, -to.lat, to.lon));
}

LineEnd direct(Datum datum, GeoPoint from, double azimuth, double distance) {
    DatumScope scope(datum);
    const zg::GeoLineEnd end = zg::geodeticDirect(-from.lat, from.lon, azimuth, distance);
    return LineEnd{GeoPoint{-end.latitude, end.longitude}, end.reverse};
}

Line gridInverse(Datum datum, double e1, double n1, double e2, double n2) {
    DatumScope scope(datum);
    return line(zg::gridBearingDistance(e1, n1, e2, n2));
}

GridLineEnd gridDirect(Datum datum, double easting, double northing, double bearing,
                       double distance) {
    DatumScope scope(datum);
    const zg::GridLineEnd end = zg::gridFromBearingDistance(easting, northing, bearing, distance);
    return GridLineEnd{end.easting, end.northing, end.reverse};
}

GridPoint toVicGrid(Datum datum, double lat, double lon) {
    DatumScope scope(datum);
    const zg::GridCoord grid = zg::geoToVicGrid(-lat, lon);
    return GridPoint{0, grid.easting, grid.northing};
}

GeoPoint fromVicGrid(Datum datum, double easting, double northing) {
    DatumScope scope(datum);
    return northPositive(zg::vicGridToGeo(easting, northing));
}

}  // namespace tesserant::geodesy

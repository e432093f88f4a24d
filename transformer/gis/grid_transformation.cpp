// SPDX-License-Identifier: MIT
#include "transformer/gis/grid_transformation.h"

#include <cstdio>
#include <utility>

namespace tesserant::gis {

using formats::PointShifter;
using formats::ShiftedPoint;

GridTransformation::GridTransformation(PointShifter& shifter, int direction, bool xIsLatitude,
                                       int zone, const OGRSpatialReference& target,
                                       bool moveHeights)
    : shifter_(shifter),
      direction_(direction),
      xIsLatitude_(xIsLatitude),
      zone_(zone),
      target_(target),
      moveHeights_(moveHeights) {}

void GridTransformation::startGeometry() {
    failure_.clear();
    latAccuracy_ = longAccuracy_ = -1.0;
}

int GridTransformation::Transform(int count, double* x, double* y, double* z, double*,
                                  int* success) {
    bool all = true;
    ShiftedPoint p;
    for (int i = 0; i < count; ++i) {
        double* first = xIsLatitude_ ? &x[i] : &y[i];   // latitude or northing
        double* second = xIsLatitude_ ? &y[i] : &x[i];  // longitude or easting
        const double height = moveHeights_ && z ? z[i] : kNoHeight;
        bool ok = zone_ > 0 ? shifter_.shiftMapGrid(direction_, *second, *first, zone_, p, height)
                            : shifter_.shiftGeographic(direction_, *first, *second, p, height);
        if (success) success[i] = ok ? TRUE : FALSE;
        if (!ok) {
            if (failure_.empty()) {
                char where[96];
                std::snprintf(where, sizeof where, " (vertex %.9g %.9g)", x[i], y[i]);
                failure_ = p.reason + where;
            }
            all = false;
            continue;
        }
        if (zone_ > 0) {
            *second = p.first;  // easting
            *first = p.second;  // northing
        } else {
            *first = p.first;
            *second = p.second;
        }
        if (moveHeights_ && z) z[i] = p.height;
        latAccuracy_ = p.latAccuracy;
        longAccuracy_ = p.longAccuracy;
    }
    return all ? TRUE : FALSE;
}

OGRCoordinateTransformation* GridTransformation::Clone() const {
    return new GridTransformation(shifter_, direction_, xIsLatitude_, zone_, target_, moveHeights_);
}

}  // namespace tesserant::gis

// SPDX-License-Identifier: MIT
#include "transformer/gis/grid_transformation.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace tesserant::gis {

GridTransformation::GridTransformation(std::shared_ptr<const engine::Transformer> transformer,
                                       bool xIsNorth, const OGRSpatialReference& target)
    : transformer_(std::move(transformer)),
      xIsNorth_(xIsNorth),
      sourceMapGrid_(transformer_->source().isMapGrid()),
      targetMapGrid_(transformer_->target().isMapGrid()),
      moveHeights_(transformer_->ellipsoidalHeights()),
      target_(target) {}

void GridTransformation::startGeometry() {
    failure_.clear();
    latAccuracy_ = longAccuracy_ = -1.0;
}

int GridTransformation::Transform(int count, double* x, double* y, double* z, double*,
                                  int* success) {
    bool all = true;
    for (int i = 0; i < count; ++i) {
        const double north = xIsNorth_ ? x[i] : y[i];  // latitude or northing
        const double east = xIsNorth_ ? y[i] : x[i];   // longitude or easting
        const double height = moveHeights_ && z ? z[i] : engine::kNoValue;
        // Map grid points are easting first, geographic ones latitude first.
        const engine::Coordinate in = sourceMapGrid_ ? engine::Coordinate{east, north, height, 0}
                                                     : engine::Coordinate{north, east, height, 0};
        const engine::PointResult r = transformer_->transform(in);
        const bool ok = r.status == engine::Status::Ok;
        if (success) success[i] = ok ? TRUE : FALSE;
        if (!ok) {
            if (failure_.empty()) {
                char where[96];
                std::snprintf(where, sizeof where, " (vertex %.9g %.9g)", x[i], y[i]);
                failure_ = std::string(engine::reasonText(r.reason)) + where;
            }
            all = false;
            continue;
        }
        // The target's traditional order: longitude or easting in x.
        x[i] = targetMapGrid_ ? r.position.a : r.position.b;
        y[i] = targetMapGrid_ ? r.position.b : r.position.a;
        if (moveHeights_ && z && !std::isnan(r.position.h)) z[i] = r.position.h;
        latAccuracy_ = std::isnan(r.latAccuracy) ? -1.0 : r.latAccuracy;
        longAccuracy_ = std::isnan(r.lonAccuracy) ? -1.0 : r.lonAccuracy;
    }
    return all ? TRUE : FALSE;
}

OGRCoordinateTransformation* GridTransformation::Clone() const {
    return new GridTransformation(transformer_, xIsNorth_, target_);
}

}  // namespace tesserant::gis

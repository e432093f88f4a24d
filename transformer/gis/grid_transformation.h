// SPDX-License-Identifier: MIT
// A layer's Transformer as GDAL's coordinate transformation, so that OGR
// walks every vertex of every geometry type (curves, polygons with holes,
// multi-geometries, collections) and this class moves each one. Heights
// pass through unchanged, as in the point files, unless the Transformer
// moves them (ellipsoidal heights, a geoid).
#pragma once

#include <ogr_spatialref.h>

#include <memory>
#include <string>

#include "tesserant/transform.h"

namespace tesserant::gis {

class GridTransformation : public OGRCoordinateTransformation {
  public:
    // `xIsNorth`: the layer's data axis order puts the latitude (or the
    // northing) in x. The output is in the target's traditional GIS order:
    // x the longitude or easting.
    GridTransformation(std::shared_ptr<const engine::Transformer> transformer, bool xIsNorth,
                       const OGRSpatialReference& target);

    // Clears what the last geometry left: the failure and the accuracies.
    void startGeometry();
    // Why a vertex of the geometry could not be moved; empty when none failed.
    const std::string& failure() const { return failure_; }
    // The accuracies of the last vertex moved (metres, negative unknown).
    double latAccuracy() const { return latAccuracy_; }
    double longAccuracy() const { return longAccuracy_; }

    OGRSpatialReference* GetSourceCS() override { return nullptr; }
    OGRSpatialReference* GetTargetCS() override { return &target_; }
    int Transform(int count, double* x, double* y, double* z, double* t, int* success) override;
    OGRCoordinateTransformation* Clone() const override;
    OGRCoordinateTransformation* GetInverse() const override { return nullptr; }

  private:
    std::shared_ptr<const engine::Transformer> transformer_;
    bool xIsNorth_;
    bool sourceMapGrid_;
    bool targetMapGrid_;
    bool moveHeights_;
    OGRSpatialReference target_;
    std::string failure_;
    double latAccuracy_ = -1.0;
    double longAccuracy_ = -1.0;
};

}  // namespace tesserant::gis

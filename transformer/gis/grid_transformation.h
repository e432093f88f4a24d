// SPDX-License-Identifier: MIT
// The grid shift as GDAL's coordinate transformation, so that OGR walks
// every vertex of every geometry type (curves, polygons with holes, multi-
// geometries, collections) and this class moves each one. Heights pass
// through unchanged, as in the point files, but for a 3D datum chain, which
// moves them as ellipsoidal heights.
#pragma once

#include <ogr_spatialref.h>

#include <string>

#include "transformer/formats/point_shift.h"

namespace tesserant::gis {

class GridTransformation : public OGRCoordinateTransformation {
  public:
    // `xIsLatitude`: the layer's data axis order puts the latitude (or the
    // northing) in x. `zone` > 0 for map grid coordinates of that zone.
    // `moveHeights`: z is an ellipsoidal height the shifter moves.
    GridTransformation(formats::PointShifter& shifter, int direction, bool xIsLatitude, int zone,
                       const OGRSpatialReference& target, bool moveHeights = false);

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
    formats::PointShifter& shifter_;
    int direction_;
    bool xIsLatitude_;
    int zone_;
    OGRSpatialReference target_;
    bool moveHeights_;
    std::string failure_;
    double latAccuracy_ = -1.0;
    double longAccuracy_ = -1.0;
};

}  // namespace tesserant::gis

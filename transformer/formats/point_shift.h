// SPDX-License-Identifier: MIT
// One coordinate pair through the grid, or through a datum chain, for the
// table, stream and GIS layer formats: decimal degrees or map grid metres
// in, the same out, with the height, the two accuracies and, for a point
// that cannot be moved, the reason in words. The transformation is the
// point files' own (transformPoint), so a point comes out to the same
// figures in every layout.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "transformer/grid/grid_shift.h"
#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"
#include "transformer/workflow/transform_context.h"
#include "transformer/workflow/transform_point.h"

namespace tesserant::formats {

struct ShiftedPoint {
    // Latitude and longitude in degrees (east positive), or easting and
    // northing in metres for a map grid point.
    double first = 0.0;
    double second = 0.0;
    int zone = 0;
    // The height: moved by a 3D datum chain, otherwise the input's
    // (kNoHeight when none was given).
    double height = kNoHeight;
    // Metres; negative when the grid does not know them.
    double latAccuracy = -1.0;
    double longAccuracy = -1.0;
    // Why the point was not moved; empty on success.
    std::string reason;
};

class PointShifter {
  public:
    // `prompts` and `log` take what the grid reads report (a damaged grid).
    PointShifter(const tesserant::grid::GridHandles& grid, tesserant::platform::Prompts& prompts,
                 tesserant::platform::LogSink& log);

    // The two sides of a datum chain; null: the grid alone, AGD <-> GDA94.
    // With sides, kToGda94 goes from the first side to the second.
    void setSides(std::shared_ptr<const DatumSides> sides) { context_.sides = std::move(sides); }

    // Direction kToGda94 or kToAgd. False with out.reason set on failure.
    bool shiftGeographic(int direction, double latitude, double longitude, ShiftedPoint& out,
                         double height = kNoHeight);
    // The output keeps the input's zone, as the point files do, unless a
    // map grid code of the output side names another. An input side whose
    // code names a zone takes points of that zone only.
    bool shiftMapGrid(int direction, double easting, double northing, int zone, ShiftedPoint& out,
                      double height = kNoHeight);

  private:
    bool shiftInputPoint(int direction, double height, ShiftedPoint& out);

    // The transformation's result code, handed over as to a point file.
    struct ResultCode : PointFileResultWriter {
        void writePointFileResult(int c, const std::string&, const std::string&) override {
            code = c;
        }
        int code = 0;
    };

    TransformContext context_;
    ResultCode result_;
    TransformServices services_;
};

}  // namespace tesserant::formats

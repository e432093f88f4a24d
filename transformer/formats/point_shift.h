// SPDX-License-Identifier: MIT
// One coordinate pair through the grid for the table, stream and GIS layer
// formats: decimal degrees or map grid metres in, the same out, with the two
// accuracies and, for a point that cannot be moved, the reason in words.
#pragma once

#include <string>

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

    // Direction kToGda94 or kToAgd. False with out.reason set on failure.
    bool shiftGeographic(int direction, double latitude, double longitude, ShiftedPoint& out);
    // The output keeps the input's zone, as the point files do.
    bool shiftMapGrid(int direction, double easting, double northing, int zone, ShiftedPoint& out);

  private:
    bool shiftInputPoint(int direction, ShiftedPoint& out);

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

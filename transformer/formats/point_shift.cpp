// SPDX-License-Identifier: MIT
#include "transformer/formats/point_shift.h"

#include <cmath>

#include "common/text_format.h"
#include "transformer/convert/angles.h"
#include "transformer/convert/map_grid.h"

namespace tesserant::formats {

PointShifter::PointShifter(const tesserant::grid::GridHandles& grid,
                           tesserant::platform::Prompts& prompts, tesserant::platform::LogSink& log)
    : services_{prompts, log, nullptr, &result_} {
    context_.grid = grid;
    // Point-file mode: no form to update, no keyboard counters.
    context_.inputMode = kInputModePointFile;
}

bool PointShifter::shiftInputPoint(int direction, double height, ShiftedPoint& out) {
    result_.code = 0;
    context_.inputPoint.height = height;
    if (!transformPoint(context_, direction, "", "", services_)) {
        out.reason = result_.code == tesserant::grid::ShiftOutsideGrids
                         ? "outside all grid files"
                         : "the interpolation failed";
        return false;
    }
    out.latAccuracy = context_.latAccuracy;
    out.longAccuracy = context_.longAccuracy;
    // A 3D datum chain moves the height; otherwise it is the input's.
    out.height = context_.sides ? context_.outputPoint.height : height;
    return true;
}

bool PointShifter::shiftGeographic(int direction, double latitude, double longitude,
                                   ShiftedPoint& out, double height) {
    out = ShiftedPoint{};
    if (!std::isfinite(latitude) || latitude < -90.0 || latitude > 90.0) {
        out.reason = "latitude not between -90 and 90";
        return false;
    }
    if (!std::isfinite(longitude) || longitude < -360.0 || longitude > 360.0) {
        out.reason = "longitude not between -360 and 360";
        return false;
    }
    PointRecord& p = context_.inputPoint;
    p = PointRecord{};
    p.first = degreesToRadians(latitude);
    p.second = degreesToRadians(longitude);
    p.kind = kKindGeographic;
    if (!shiftInputPoint(direction, height, out)) return false;
    out.first = radiansToDegrees(context_.outputPoint.first);
    out.second = radiansToDegrees(context_.outputPoint.second);
    return true;
}

bool PointShifter::shiftMapGrid(int direction, double easting, double northing, int zone,
                                ShiftedPoint& out, double height) {
    out = ShiftedPoint{};
    if (!std::isfinite(easting) || !std::isfinite(northing)) {
        out.reason = "easting or northing not a number";
        return false;
    }
    if (zone < 1 || zone > 60) {
        out.reason = "zone not between 1 and 60";
        return false;
    }
    const int inputZone = context_.sideZone(direction == kToAgd);
    if (inputZone >= 0 && zone != inputZone) {
        out.reason =
            common::format("zone %d is not zone %d of the input's map grid", zone, inputZone);
        return false;
    }
    PointRecord grid;
    grid.first = easting;
    grid.second = northing;
    grid.zone = zone;
    grid.kind = kKindMapGrid;
    const bool fromGda94 = direction == kToAgd;
    if (!gridToGeographic(context_.ellipsoid(fromGda94), context_.utm, grid, context_.inputPoint)) {
        out.reason = "cannot be converted to latitude and longitude";
        return false;
    }
    if (!shiftInputPoint(direction, height, out)) return false;
    PointRecord shifted = context_.outputPoint;
    const int outputZone = context_.sideZone(direction == kToGda94);
    shifted.zone = outputZone >= 0 ? outputZone : zone;
    PointRecord result;
    if (!geographicToGrid(context_.ellipsoid(!fromGda94), context_.utm, shifted, result)) {
        out.reason = "cannot be converted to the map grid";
        return false;
    }
    out.first = result.first;
    out.second = result.second;
    out.zone = result.zone;
    return true;
}

}  // namespace tesserant::formats

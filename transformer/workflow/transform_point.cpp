// SPDX-License-Identifier: MIT
// One point through the engine's Transformer of the direction, and what the
// programs make of the outcome: the grid's boxes, the writers of the mode.
#include "transformer/workflow/transform_point.h"

#include <cmath>

#include "transformer/grid/grid_fault.h"
#include "transformer/workflow/datum_sides.h"

namespace tesserant {

namespace {

using tesserant::grid::ShiftResult;
using tesserant::platform::MessageIcon;

double knownOrNegative(double metres) {
    return std::isnan(metres) ? -1.0 : metres;
}

// The point through the sides in the direction, with the heights turned on
// the second side when the sides say so: there after the way out, at the
// point's new position; back before the way back, at its own.
engine::PointResult throughSides(const DatumSides& sides, int direction, engine::Coordinate in) {
    const bool noHeight = std::isnan(in.h);
    if (direction == kToGda94) {
        engine::PointResult r = sides.forward->transform(in);
        if (r.status != engine::Status::Ok || !sides.secondHeights || noHeight) return r;
        const engine::PointResult h = sides.secondHeights->transform(r.position);
        if (h.status != engine::Status::Ok) return h;
        r.position.h = h.position.h;
        r.hAccuracy = h.hAccuracy;
        return r;
    }
    if (!sides.secondHeightsBack || noHeight) return sides.reverse->transform(in);
    const engine::PointResult h = sides.secondHeightsBack->transform(in);
    if (h.status != engine::Status::Ok) return h;
    in.h = h.position.h;
    engine::PointResult r = sides.reverse->transform(in);
    if (r.status == engine::Status::Ok) r.hAccuracy = h.hAccuracy;
    return r;
}

// The point through the transformer of the direction, with the grid's boxes
// shown. A point with no height goes through with none and keeps "no
// height".
ShiftResult sidesTransform(TransformContext& c, int direction,
                           tesserant::platform::Prompts& prompts) {
    const DatumSides* sides = c.sides ? c.sides.get() : c.gridSides.get();
    c.geoidFailure = engine::Reason::None;
    // No grid yet: as a grid that holds no point.
    if (sides == nullptr) return tesserant::grid::ShiftOutsideGrids;
    const bool noHeight = c.inputPoint.height < -998.0;
    const engine::Coordinate in{c.inputPoint.first, c.inputPoint.second,
                                noHeight ? engine::kNoValue : c.inputPoint.height, 0};
    const engine::PointResult r = throughSides(*sides, direction, in);
    // A map grid EPSG code on the output side fixes the output zone.
    const int zone = c.sideZone(direction == kToGda94);
    c.outputPoint.zone = zone >= 0 ? zone : c.inputPoint.zone;
    // The geoid model has no value there: the height is not reduced, and
    // no grid is at fault.
    if (r.reason == engine::Reason::OutsideGeoid || r.reason == engine::Reason::GeoidDamaged) {
        c.geoidFailure = r.reason;
        return r.reason == engine::Reason::OutsideGeoid ? tesserant::grid::ShiftOutsideGrids
                                                        : tesserant::grid::ShiftFailed;
    }
    switch (r.status) {
        case engine::Status::Ok:
            break;
        case engine::Status::Failed: {
            tesserant::grid::GridFault fault;
            if (r.reason == engine::Reason::NodeUnreadable) {
                fault = {tesserant::grid::FaultKind::NodeUnreadable, r.faultSubGrid, r.faultNode};
            } else if (r.reason == engine::Reason::ShiftsNotNumbers) {
                fault.kind = tesserant::grid::FaultKind::ShiftsNotNumbers;
            }
            tesserant::grid::showGridFault(fault, prompts);
            return tesserant::grid::ShiftFailed;
        }
        case engine::Status::OutsideGrids:
        case engine::Status::InvalidInput:
            // A point that cannot be taken is one no grid holds.
            if (r.reason == engine::Reason::SubGridsAlike) {
                tesserant::grid::showGridFault({tesserant::grid::FaultKind::SubGridsAlike},
                                               prompts);
            }
            return tesserant::grid::ShiftOutsideGrids;
    }
    c.outputPoint.first = r.position.a;
    c.outputPoint.second = r.position.b;
    c.outputPoint.height = noHeight ? c.inputPoint.height : r.position.h;
    c.latAccuracy = knownOrNegative(r.latAccuracy);
    c.longAccuracy = knownOrNegative(r.lonAccuracy);
    c.eastAccuracy = c.longAccuracy;
    c.northAccuracy = c.latAccuracy;
    c.heightAccuracy = knownOrNegative(r.hAccuracy);
    return tesserant::grid::ShiftOk;
}

}  // namespace

bool transformPoint(TransformContext& c, int direction, const std::string& pointName,
                    const std::string& description, TransformServices& services) {
    const bool keyboard = c.inputMode != kInputModePointFile;
    if (keyboard) ++c.keyboardPointCounter;
    if (direction != kToGda94 && direction != kToAgd) {
        services.log.reportAndLog("Invalid transformation direction.", MessageIcon::Exclamation);
        return false;
    }

    if (!c.sides) ensureGridSides(c);
    const ShiftResult r = sidesTransform(c, direction, services.prompts);
    c.outputPoint.kind = kKindGeographic;
    c.lastDirection = direction;

    if (r == tesserant::grid::ShiftOutsideGrids) {
        if (keyboard) {
            services.prompts.showMessage(
                c.geoidFailure == engine::Reason::OutsideGeoid
                    ? "Point is outside the geoid model. Its height can't be reduced."
                    : "Point is outside all grid files. A value can't be interpolated.",
                MessageIcon::Exclamation);
            if (services.keyboard) services.keyboard->writeKeyboardResult(r);
        } else if (services.pointFile) {
            services.pointFile->writePointFileResult(r, pointName, description);
        }
        c.lastDirection = 0;
        return false;
    }
    if (r != tesserant::grid::ShiftOk) {
        services.log.reportAndLog(c.geoidFailure == engine::Reason::GeoidDamaged
                                      ? "The geoid model gives no value for this point: its "
                                        "file is damaged."
                                      : "Interpolation function failed.",
                                  MessageIcon::Exclamation);
        if (keyboard) {
            if (services.keyboard)
                services.keyboard->writeKeyboardResult(tesserant::grid::ShiftFailed);
        } else if (services.pointFile) {
            services.pointFile->writePointFileResult(tesserant::grid::ShiftFailed, pointName,
                                                     description);
        }
        c.lastDirection = 0;
        return false;
    }

    if (keyboard) {
        ++c.previousPointCount;
        if (services.keyboard) {
            services.keyboard->showOutputPoint();
            services.keyboard->writeKeyboardResult(r);
            services.keyboard->addPreviousPoint();
        }
    } else if (services.pointFile) {
        services.pointFile->writePointFileResult(r, pointName, description);
    }
    return true;
}

}  // namespace tesserant

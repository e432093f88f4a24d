// SPDX-License-Identifier: MIT
// One point through the grid (transformer/engine/shift_point.h does the
// shifting in both directions) or through a datum chain, and what the
// programs make of the outcome.
// NTv2 longitudes are west positive, so the longitude is flipped around it.
#include "transformer/workflow/transform_point.h"

#include <cmath>

#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/engine/shift_point.h"

namespace tesserant {

namespace {

using tesserant::grid::GridPosition;
using tesserant::grid::GridShift;
using tesserant::grid::ShiftResult;
using tesserant::platform::MessageIcon;

void toMetres(TransformContext& c, bool onGda94) {
    engine::accuracyInMetres(c.ellipsoid(onGda94), c.outputPoint.first, c.latAccuracy,
                             c.longAccuracy);
    c.eastAccuracy = c.longAccuracy;
    c.northAccuracy = c.latAccuracy;
}

// The point through the datum chain of the direction. A point with no
// height goes through at height 0 and keeps "no height".
ShiftResult chainTransform(TransformContext& c, int direction,
                           tesserant::platform::Prompts& prompts) {
    const datum::DatumChain& chain = direction == kToGda94 ? *c.sides->forward : *c.sides->reverse;
    const bool noHeight = c.inputPoint.height < -998.0;
    const datum::GeodeticPoint in{c.inputPoint.first, c.inputPoint.second,
                                  noHeight ? 0.0 : c.inputPoint.height};
    const datum::ChainResult r = chain.transform(in, prompts);
    c.outputPoint.first = r.point.latitude;
    c.outputPoint.second = r.point.longitude;
    c.outputPoint.height = noHeight ? c.inputPoint.height : r.point.height;
    // A map grid EPSG code on the output side fixes the output zone.
    const int zone = c.sideZone(direction == kToGda94);
    c.outputPoint.zone = zone >= 0 ? zone : c.inputPoint.zone;
    if (r.status == datum::ChainStatus::OutsideGrid) return tesserant::grid::ShiftOutsideGrids;
    if (r.status != datum::ChainStatus::Ok) return tesserant::grid::ShiftFailed;
    c.latAccuracy = roundAccuracyUp(r.latAccuracy);
    c.longAccuracy = roundAccuracyUp(r.longAccuracy);
    c.eastAccuracy = c.longAccuracy;
    c.northAccuracy = c.latAccuracy;
    return tesserant::grid::ShiftOk;
}

// The point through the grid alone, as AGD <-> GDA94 has always gone.
ShiftResult gridTransform(TransformContext& c, int direction, GridShift& shift,
                          tesserant::platform::Prompts& prompts) {
    // West positive for the grid.
    const GridPosition in{c.inputPoint.first, -c.inputPoint.second};
    const engine::ShiftOutcome shifted =
        engine::shiftPosition(c.grid, in, direction == kToGda94, prompts);
    shift = shifted.shift;
    // East positive again.
    c.outputPoint.first = shifted.position.latitude;
    c.outputPoint.second = -shifted.position.longitude;
    return shifted.result;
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

    GridShift shift;
    const ShiftResult r = c.sides ? chainTransform(c, direction, services.prompts)
                                  : gridTransform(c, direction, shift, services.prompts);

    // The output takes the input's zone, as the interpolation's output point
    // does.
    c.outputPoint.kind = kKindGeographic;
    if (!c.sides) c.outputPoint.zone = c.inputPoint.zone;
    c.lastDirection = direction;

    if (r == tesserant::grid::ShiftOutsideGrids) {
        if (keyboard) {
            services.prompts.showMessage(
                "Point is outside all grid files. A value can't be interpolated.",
                MessageIcon::Exclamation);
            if (services.keyboard) services.keyboard->writeKeyboardResult(r);
        } else if (services.pointFile) {
            services.pointFile->writePointFileResult(r, pointName, description);
        }
        c.lastDirection = 0;
        return false;
    }
    if (r != tesserant::grid::ShiftOk) {
        services.log.reportAndLog("Interpolation function failed.", MessageIcon::Exclamation);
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

    if (!c.sides) {
        c.latAccuracy = shift.latAccuracy;
        c.longAccuracy = shift.longAccuracy;
        toMetres(c, direction == kToGda94);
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

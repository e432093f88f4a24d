// SPDX-License-Identifier: MIT
// One point through the grid. NTv2 longitudes are west positive, so the
// longitude is flipped around the interpolation. GDA94 to AGD has no grid of
// its own: the shifts are found by a fixed iteration of four interpolations,
// each at the point moved back by the previous shifts, with no convergence
// test (the residual is far below the grid's accuracy).
#include "transformer/workflow/transform_point.h"

#include <cmath>

#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"

namespace tesserant {

namespace {

using tesserant::grid::GridPosition;
using tesserant::grid::GridShift;
using tesserant::grid::ShiftResult;
using tesserant::platform::MessageIcon;

constexpr int kReverseIterations = 4;

void toMetres(TransformContext& c, bool onGda94) {
    const Ellipsoid& el = c.ellipsoid(onGda94);
    double phi = c.outputPoint.first;
    double rho = meridianRadius(el, phi);
    double nu = primeVerticalRadius(el, phi);
    c.latAccuracy = roundAccuracyUp(arcSecondsToRadians(c.latAccuracy) * rho);
    c.longAccuracy = roundAccuracyUp(std::cos(phi) * arcSecondsToRadians(c.longAccuracy) * nu);
    c.eastAccuracy = c.longAccuracy;
    c.northAccuracy = c.latAccuracy;
}

// The point through the grid alone, as AGD <-> GDA94 has always gone.
ShiftResult gridTransform(TransformContext& c, int direction, GridShift& shift,
                          tesserant::platform::Prompts& prompts) {
    // West positive for the grid.
    const GridPosition in{c.inputPoint.first, -c.inputPoint.second};
    GridPosition out;
    ShiftResult r;
    if (direction == kToGda94) {
        r = tesserant::grid::getGridShift(c.grid, in, out, shift, prompts);
    } else {
        GridShift last;  // shifts of the previous call, 0 at the start
        r = tesserant::grid::ShiftOk;
        for (int i = 0; i < kReverseIterations && r == tesserant::grid::ShiftOk; ++i) {
            GridPosition trial{in.latitude - last.latShift * kArcSecondsToRadians,
                               in.longitude - last.longShift * kArcSecondsToRadians};
            r = tesserant::grid::getGridShift(c.grid, trial, out, shift, prompts);
            if (r == tesserant::grid::ShiftOk) last = shift;
        }
        out.latitude = in.latitude - last.latShift * kArcSecondsToRadians;
        out.longitude = in.longitude - last.longShift * kArcSecondsToRadians;
    }

    // East positive again; the output takes the input's zone, as the
    // interpolation's output point does.
    c.outputPoint.first = out.latitude;
    c.outputPoint.second = -out.longitude;
    c.outputPoint.kind = kKindGeographic;
    c.outputPoint.zone = c.inputPoint.zone;
    c.lastDirection = direction;

    return r;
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
    if (r.status == datum::ChainStatus::OutsideGrid) return tesserant::grid::ShiftOutsideGrids;
    if (r.status != datum::ChainStatus::Ok) return tesserant::grid::ShiftFailed;
    c.latAccuracy = roundAccuracyUp(r.latAccuracy);
    c.longAccuracy = roundAccuracyUp(r.longAccuracy);
    c.eastAccuracy = c.longAccuracy;
    c.northAccuracy = c.latAccuracy;
    return tesserant::grid::ShiftOk;
}

}  // namespace

double roundAccuracyUp(double metres) {
    if (metres > 0.0) return std::ceil(metres * 20.0) * 0.05;
    return metres;
}

bool transformPoint(TransformContext& c, int direction, const std::string& pointName,
                    const std::string& description, TransformServices& services) {
    const bool keyboard = c.inputMode != kInputModePointFile;
    if (keyboard) ++c.keyboardPointCounter;
    if (direction != kToGda94 && direction != kToAgd) {
        services.log.reportAndLog("Invalid transformation direction.", MessageIcon::Exclamation);
        return false;
    }

    GridShift shift;
    ShiftResult r;
    if (c.sides) {
        r = chainTransform(c, direction, services.prompts);
        c.outputPoint.kind = kKindGeographic;
        c.outputPoint.zone = c.inputPoint.zone;
        c.lastDirection = direction;
    } else {
        r = gridTransform(c, direction, shift, services.prompts);
    }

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

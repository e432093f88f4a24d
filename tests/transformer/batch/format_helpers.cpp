// SPDX-License-Identifier: MIT
#include "tests/transformer/batch/format_helpers.h"

#include <algorithm>
#include <variant>

#include "common/text_format.h"
#include "tests/transformer/batch/batch_helpers.h"
#include "transformer/convert/angles.h"
#include "transformer/datum/datum_chain.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"

namespace tesserant::test {

namespace {

tesserant::formats::PointShifter& demoShifter() {
    static tesserant::platform::FakePrompts prompts;
    static tesserant::platform::MemoryLog log(prompts);
    static tesserant::grid::GridHandles grid = [] {
        tesserant::grid::GridHandles g;
        loadGridHandles(kDemoGrid, g);
        return g;
    }();
    static tesserant::formats::PointShifter shifter(grid, prompts, log);
    return shifter;
}

}  // namespace

tesserant::formats::ShiftedPoint engineShift(double latitude, double longitude, int direction) {
    tesserant::formats::ShiftedPoint p;
    demoShifter().shiftGeographic(direction, latitude, longitude, p);
    return p;
}

tesserant::formats::ShiftedPoint engineShiftMapGrid(double easting, double northing, int zone,
                                                    int direction) {
    tesserant::formats::ShiftedPoint p;
    demoShifter().shiftMapGrid(direction, easting, northing, zone, p);
    return p;
}

tesserant::formats::ShiftedPoint chainShift(const ChainPoint& c, double latitude, double longitude,
                                            double height) {
    tesserant::datum::ChainSettings settings;
    settings.from = c.from;
    settings.to = c.to;
    settings.epoch = c.epoch;
    settings.ellipsoidalHeight = c.ellipsoidal;
    loadGridHandles(kDemoGrid, settings.agdGrid);
    tesserant::formats::ShiftedPoint p;
    auto made = tesserant::datum::DatumChain::make(settings);
    if (auto* message = std::get_if<std::string>(&made)) {
        p.reason = *message;
        return p;
    }
    tesserant::platform::FakePrompts prompts;
    const tesserant::datum::ChainResult r = std::get<tesserant::datum::DatumChain>(made).transform(
        {degreesToRadians(latitude), degreesToRadians(longitude), height}, prompts);
    if (r.status != tesserant::datum::ChainStatus::Ok) {
        p.reason = "not moved";
        return p;
    }
    p.first = radiansToDegrees(r.point.latitude);
    p.second = radiansToDegrees(r.point.longitude);
    p.height = r.point.height;
    p.latAccuracy = r.latAccuracy;
    p.longAccuracy = r.longAccuracy;
    return p;
}

std::string fixed(double value, int decimals, bool comma) {
    std::string s = common::format("%.*f", decimals, value);
    if (comma) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace tesserant::test

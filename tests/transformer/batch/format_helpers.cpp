// SPDX-License-Identifier: MIT
#include "tests/transformer/batch/format_helpers.h"

#include <algorithm>
#include <variant>

#include "common/text_format.h"
#include "tesserant/transform.h"
#include "tests/transformer/batch/batch_helpers.h"
#include "transformer/convert/angles.h"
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
    tesserant::engine::TransformSpec spec;
    spec.from = tesserant::engine::Crs(c.from);
    spec.to = tesserant::engine::Crs(c.to);
    if (c.epoch != 0.0) spec.epoch = c.epoch;
    spec.ellipsoidalHeights = c.ellipsoidal;
    spec.agdGridPath = kDemoGrid;
    tesserant::formats::ShiftedPoint p;
    const tesserant::engine::Made made = tesserant::engine::Transformer::create(spec);
    if (!made) {
        p.reason = made.message;
        return p;
    }
    const tesserant::engine::PointResult r =
        made.transformer->transform({latitude, longitude, height, 0});
    if (r.status != tesserant::engine::Status::Ok) {
        p.reason = "not moved";
        return p;
    }
    p.first = r.position.a;
    p.second = r.position.b;
    p.height = r.position.h;
    p.latAccuracy = r.latAccuracy;
    p.longAccuracy = r.lonAccuracy;
    return p;
}

std::string fixed(double value, int decimals, bool comma) {
    std::string s = common::format("%.*f", decimals, value);
    if (comma) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// Forward then reverse over the demonstration grid: the point comes back to
// within the residual of the four-call iteration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/text_format.h"
#include "tests/transformer/workflow/workflow_helpers.h"
#include "transformer/convert/angles.h"
#include "transformer/workflow/transform_point.h"

namespace tesserant::test {
namespace {

TEST(RoundTrip, ForwardThenReverseOverTheDemoGrid) {
    TransformContext c;
    Services s;
    ASSERT_TRUE(loadGrid(ZT_SAMPLES_DIR "/grids/demo_se_australia.gsb", c, s.prompts));
    c.inputMode = kInputModePointFile;
    TransformServices services{s.prompts, s.log};
    double largest = 0;  // arc-seconds
    int points = 0;
    auto check = [&](double lat, double lon) {
        PointRecord start = geographicDegrees(lat, lon);
        c.inputPoint = start;
        ASSERT_TRUE(transformPoint(c, kToGda94, "", "", services)) << lat << " " << lon;
        c.inputPoint = c.outputPoint;
        ASSERT_TRUE(transformPoint(c, kToAgd, "", "", services)) << lat << " " << lon;
        double dLat = std::fabs(c.outputPoint.first - start.first);
        double dLon = std::fabs(c.outputPoint.second - start.second);
        largest = std::max({largest, radiansToArcSeconds(dLat), radiansToArcSeconds(dLon)});
        ++points;
    };
    // Every 5' over the outer sub-grid (kept off its edges, so that the
    // shifted point stays inside), every 1' over the nested one.
    for (double lat = -43.99; lat <= -28.01; lat += 5.0 / 60) {
        for (double lon = 138.01; lon <= 153.99; lon += 5.0 / 60) check(lat, lon);
    }
    for (double lat = -38.995; lat <= -36.005; lat += 1.0 / 60) {
        for (double lon = 143.005; lon <= 146.995; lon += 1.0 / 60) check(lat, lon);
    }
    RecordProperty("largest_residual_arcseconds", common::format("%.3e", largest));
    RecordProperty("points", points);
    EXPECT_LT(largest, 1e-6);
    EXPECT_GT(points, 80000);
}

}  // namespace
}  // namespace tesserant::test

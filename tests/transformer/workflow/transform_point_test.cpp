// SPDX-License-Identifier: MIT
#include "transformer/workflow/transform_point.h"
#include "tests/support/grid_reports.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text_format.h"
#include "tests/transformer/workflow/workflow_helpers.h"
#include "transformer/convert/angles.h"

namespace tesserant::test {
namespace {

using tesserant::platform::MessageIcon;

// Each call of either writer interface is recorded as a string in the order made. The result code,
// and for point files the name and description, are part of that string.
struct RecordingWriter : KeyboardResultWriter, PointFileResultWriter {
    std::vector<std::string> calls;
    void showOutputPoint() override { calls.push_back("show"); }
    void writeKeyboardResult(int code) override {
        calls.push_back(common::format("write %d", code));
    }
    void addPreviousPoint() override { calls.push_back("add"); }
    void writePointFileResult(int code, const std::string& name,
                              const std::string& description) override {
        calls.push_back(common::format("file %d %s %s", code, name.c_str(), description.c_str()));
    }
};

// SetUp writes the VICTORIA test grid as a padded NTv2 file and loads it into the context.
// transform hands the same recorder over as both the keyboard writer and the point-file writer.
class TransformPointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tesserant::test::writeNtv2(dir.file("vic.gsb"), victoriaGrid(),
                                               tesserant::test::Ntv2Layout::Padded));
        ASSERT_TRUE(loadGrid(dir.file("vic.gsb"), context, s.prompts));
    }

    bool transform(int direction, const std::string& name = "", const std::string& desc = "") {
        TransformServices services{s.prompts, s.log, &writer, &writer};
        return transformPoint(context, direction, name, desc, services);
    }

    tesserant::test::TempDir dir;
    TransformContext context;
    Services s;
    RecordingWriter writer;
};

// A positive value rounds up to the next 0.05 m: 0.0601 becomes 0.10 and 0.04 becomes 0.05, while
// 0.05 stays as it is. Zero and negative values, which mean unknown, pass through unchanged.
TEST(RoundAccuracyUp, NextMultipleOfFiveCentimetres) {
    EXPECT_EQ(common::format("%.2f", roundAccuracyUp(0.0601)), "0.10");
    EXPECT_EQ(common::format("%.2f", roundAccuracyUp(0.04)), "0.05");
    EXPECT_EQ(common::format("%.2f", roundAccuracyUp(0.05)), "0.05");
    EXPECT_EQ(roundAccuracyUp(0.0), 0.0);
    EXPECT_EQ(roundAccuracyUp(-1.0), -1.0);
}

// At a node there is nothing to interpolate between, so the output is the input plus that node's
// shifts. The input point is left untouched.
TEST_F(TransformPointTest, ForwardAtANodeAddsItsShiftsAndGivesMetres) {
    // Node row 8, column 18 of VICTORIA: shifts 9.18" north, 20.08" east.
    context.inputPoint = geographicDegrees(-35.0, 141.0);
    context.inputPoint.height = 12.5;
    PointRecord before = context.inputPoint;
    ASSERT_TRUE(transform(kToGda94));
    // The shifts are stored as floats.
    EXPECT_DOUBLE_EQ(context.outputPoint.first,
                     (-35.0 * 3600 + static_cast<float>(9.18)) * kArcSecondsToRadians);
    EXPECT_DOUBLE_EQ(context.outputPoint.second,
                     (141.0 * 3600 + static_cast<float>(20.08)) * kArcSecondsToRadians);
    EXPECT_EQ(context.outputPoint.kind, kKindGeographic);
    EXPECT_EQ(context.inputPoint.second, before.second);
    EXPECT_EQ(context.inputPoint.first, before.first);
    // 0.09" and 0.38" on GRS80 at 35 S: 2.774 m and 9.636 m, rounded up.
    EXPECT_EQ(common::format("%.2f %.2f", context.latAccuracy, context.longAccuracy), "2.80 9.65");
    // For geographic output the east and north accuracies are copies of the longitude and latitude
    // ones.
    EXPECT_EQ(context.eastAccuracy, context.longAccuracy);
    EXPECT_EQ(context.northAccuracy, context.latAccuracy);
    EXPECT_EQ(context.lastDirection, kToGda94);
    EXPECT_EQ(context.keyboardPointCounter, 1);
    EXPECT_EQ(context.previousPointCount, 1);
    // On success the point is shown, written with code 1, and then added to the previous points,
    // in that order.
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"show", "write 1", "add"}));
    EXPECT_TRUE(s.prompts.events.empty());
}

// The nodes' shifts grow by 3" from one node to the next, so each step of the reverse iteration
// moves the trial point by a visible amount.
TEST_F(TransformPointTest, ReverseIsExactlyFourInterpolations) {
    // On a grid whose shifts grow by 0.3" per second of arc the iteration
    // gains only a factor 0.3 a step, so three or five steps land elsewhere.
    tesserant::test::Ntv2Grid steep;
    auto sub = tesserant::test::makeSubGrid("STEEP", "NONE", -36 * 3600.0, -36 * 3600.0 + 600,
                                            -141 * 3600.0 - 600, -141 * 3600.0, 10);
    sub.node = [](int row, int column) {
        return tesserant::test::Ntv2Node{3.0f * row, 3.0f * column, 0.01f, 0.01f};
    };
    steep.subGrids.push_back(sub);
    ASSERT_TRUE(tesserant::test::writeNtv2(dir.file("steep.gsb"), steep,
                                           tesserant::test::Ntv2Layout::Padded));
    ASSERT_TRUE(loadGrid(dir.file("steep.gsb"), context, s.prompts));
    context.inputPoint = geographicDegrees(-36.0 + 300 / 3600.0, 141.0 + 300 / 3600.0);
    // Grid positions take longitude with its sign flipped, hence the negation here and again at
    // the result.
    const tesserant::grid::GridPosition in{context.inputPoint.first, -context.inputPoint.second};
    // Mirrors the reverse: starting from no shift, each step subtracts the last shift from the
    // GDA94 point and interpolates there again.
    auto iterate = [&](int steps) {
        tesserant::grid::GridShift last, shift;
        tesserant::grid::GridPosition out;
        for (int i = 0; i < steps; ++i) {
            tesserant::grid::GridPosition trial{
                in.latitude - last.latShift * kArcSecondsToRadians,
                in.longitude - last.longShift * kArcSecondsToRadians};
            EXPECT_EQ(tesserant::test::shiftShowing(context.grid, trial, out, shift, s.prompts),
                      tesserant::grid::ShiftOk);
            last = shift;
        }
        return std::pair{in.latitude - last.latShift * kArcSecondsToRadians,
                         -(in.longitude - last.longShift * kArcSecondsToRadians)};
    };
    auto four = iterate(4);
    ASSERT_TRUE(transform(kToAgd));
    // The comparison is exact, so the reverse must do the same arithmetic in the same order as
    // iterate.
    EXPECT_EQ(context.outputPoint.first, four.first);
    EXPECT_EQ(context.outputPoint.second, four.second);
    EXPECT_NE(iterate(3).first, four.first);
    EXPECT_NE(iterate(5).first, four.first);
    EXPECT_EQ(context.lastDirection, kToAgd);
}

TEST_F(TransformPointTest, ForwardThenReverseReturnsWithinTheResidual) {
    context.inputPoint = geographicDegrees(-36.123, 146.789);
    ASSERT_TRUE(transform(kToGda94));
    PointRecord start = context.inputPoint;
    context.inputPoint = context.outputPoint;
    ASSERT_TRUE(transform(kToAgd));
    EXPECT_NEAR(context.outputPoint.first, start.first, 1e-6 * kArcSecondsToRadians);
    EXPECT_NEAR(context.outputPoint.second, start.second, 1e-6 * kArcSecondsToRadians);
}

// Interpolating inside CHILD gives accuracies below zero (unknown), and roundAccuracyUp leaves
// them negative.
TEST_F(TransformPointTest, UnknownAccuracyStaysNegative) {
    context.inputPoint = geographicDegrees(-37.5, 144.5);  // in CHILD
    ASSERT_TRUE(transform(kToGda94));
    EXPECT_LT(context.latAccuracy, 0.0);
    EXPECT_LT(context.longAccuracy, 0.0);
}

// In keyboard mode a point outside every grid raises a box, logs nothing, and writes code 2. The
// attempt still counts, but no previous point is added and no direction is set.
TEST_F(TransformPointTest, OutsideInKeyboardModeShowsTheBoxAndWritesTheFailureLine) {
    context.inputPoint = geographicDegrees(-20.0, 141.0);
    EXPECT_FALSE(transform(kToGda94));
    EXPECT_EQ(s.prompts.messages(),
              std::vector<std::string>{
                  "Point is outside all grid files. A value can't be interpolated."});
    EXPECT_EQ(s.log.text(), "");
    EXPECT_EQ(writer.calls, std::vector<std::string>{"write 2"});
    EXPECT_EQ(context.lastDirection, 0);
    EXPECT_EQ(context.keyboardPointCounter, 1);
    EXPECT_EQ(context.previousPointCount, 0);
}

// In point-file mode the failure goes only to the file writer, with its name and description, and
// the keyboard counter does not move.
TEST_F(TransformPointTest, OutsideInPointFileModeGoesToTheFileWriterOnly) {
    context.inputMode = kInputModePointFile;
    context.inputPoint = geographicDegrees(-20.0, 141.0);
    EXPECT_FALSE(transform(kToAgd, "PT9", "far north"));
    EXPECT_TRUE(s.prompts.events.empty());
    EXPECT_EQ(writer.calls, std::vector<std::string>{"file 2 PT9 far north"});
    EXPECT_EQ(context.keyboardPointCounter, 0);
}

// Direction 0 is neither way: it is logged as a "## " block with an exclamation box, no writer is
// called, and the input is not changed.
TEST_F(TransformPointTest, InvalidDirectionIsReportedAndWritesNothing) {
    context.inputPoint = geographicDegrees(-35.0, 141.0);
    PointRecord before = context.inputPoint;
    EXPECT_FALSE(transform(0));
    EXPECT_EQ(s.log.text(), "\n## Invalid transformation direction.\n\n");
    EXPECT_EQ(s.prompts.events.at(0).icon, MessageIcon::Exclamation);
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(context.inputPoint.second, before.second);
}

// The 600 bytes keep the headers but no node records. Only the file is swapped, so the loaded
// tables still find the sub-grid but cannot read its node, which gives code 3.
TEST_F(TransformPointTest, NodeThatCannotBeReadFailsTheInterpolation) {
    // The same table over a file cut short after the headers.
    std::string bytes = tesserant::test::readFileBytes(dir.file("vic.gsb"));
    ASSERT_TRUE(tesserant::test::writeFileBytes(dir.file("cut.gsb"), bytes.substr(0, 600)));
    context.grid.file = tesserant::grid::GridFile::open(dir.file("cut.gsb"));
    context.inputPoint = geographicDegrees(-35.0, 141.0);
    EXPECT_FALSE(transform(kToGda94));
    EXPECT_NE(s.log.text().find("\n## Interpolation function failed.\n\n"), std::string::npos);
    EXPECT_EQ(writer.calls, std::vector<std::string>{"write 3"});
    EXPECT_EQ(context.lastDirection, 0);
}

}  // namespace
}  // namespace tesserant::test

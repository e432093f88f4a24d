// SPDX-License-Identifier: MIT
// Whole-program tests of --format xyz: a plain stream through standard input
// and output, as cs2cs is used.
#include <gtest/gtest.h>

#include "tests/transformer/batch/batch_helpers.h"
#include "tests/transformer/batch/format_helpers.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant::test {
namespace {

TEST(XyzFormatTest, OneLineThroughStandardInputAndOutput) {
    auto p = engineShift(-37.8, 144.9, kToGda94);
    ASSERT_TRUE(p.reason.empty());
    ProgramRun run = runBatchProgram(
        {"--grid", kDemoGrid, "--to", "gda94", "--format", "xyz", "-q", "-", "-"}, "-37.8 144.9\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, fixed(p.first, 9) + " " + fixed(p.second, 9) + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(XyzFormatTest, HeightsRestsCommentsAndFailuresKeepTheirLines) {
    auto a = engineShift(-37.5, 144.5, kToGda94);
    auto b = engineShift(-36.0, 147.25, kToGda94);
    ProgramRun run = runBatchProgram({"--grid", kDemoGrid, "--format", "xyz", "-", "-"},
                                     "# survey 12\n"
                                     "-37.5 144.5\n"
                                     "\t-36.0   147.25  101.5 PM 1 \"kept\"\r\n"
                                     "\n"
                                     "-10 100 5\n"
                                     "north 144.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "# survey 12\n" + fixed(a.first, 9) + " " + fixed(a.second, 9) + "\n" +
                           fixed(b.first, 9) + " " + fixed(b.second, 9) +
                           "  101.5 PM 1 \"kept\"\r\n"
                           "\n"
                           "* * 5\n"
                           "* *\n");
    EXPECT_NE(run.err.find(
                  "Not transformed: line 5: the point is outside all sub-grids of the grid file\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Not transformed: line 6: no latitude\n"), std::string::npos);
}

// AGD66 to GDA2020 (the demo grid, then EPSG:8048): the figures of a CSV
// point file run of the same points, and of the chain itself.
TEST(XyzFormatTest, AgdToGda2020GivesThePointFilesFigures) {
    const std::vector<std::string> chain{"--grid", kDemoGrid, "--from", "agd66",
                                         "--to",   "gda2020", "-q"};
    auto with = [&](std::vector<std::string> more, const std::string& input) {
        std::vector<std::string> args = chain;
        args.insert(args.end(), more.begin(), more.end());
        return runBatchProgram(args, input);
    };
    ProgramRun xyz = with({"--format", "xyz", "-", "-"}, "-37.5 144.5 12.5 PM1\n-36.25 145.75\n");
    ProgramRun csv = with(
        {"--format", "csv", "--no-header", "--input-type", "2", "--output-type", "2", "-", "-"},
        "\nPM1,-37.5,144.5,12.5,,,\nPM2,-36.25,145.75,,,,\n");
    EXPECT_EQ(xyz.status, 0) << xyz.err;
    EXPECT_EQ(csv.status, 0) << csv.err;
    auto a = chainShift({tesserant::datum::DatumId::Agd66}, -37.5, 144.5);
    auto b = chainShift({tesserant::datum::DatumId::Agd66}, -36.25, 145.75);
    ASSERT_TRUE(a.reason.empty() && b.reason.empty());
    EXPECT_EQ(xyz.out, fixed(a.first, 9) + " " + fixed(a.second, 9) + " 12.5 PM1\n" +
                           fixed(b.first, 9) + " " + fixed(b.second, 9) + "\n");
    EXPECT_NE(csv.out.find("PM1       ,  " + fixed(a.first, 9) + ",  " + fixed(a.second, 9) +
                           ",  12.500,  ,G20,"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find("PM2       ,  " + fixed(b.first, 9) + ",  " + fixed(b.second, 9)),
              std::string::npos)
        << csv.out;

    // In 3D the third value is an ellipsoidal height and moves; the rest stays.
    ProgramRun threeD = with({"--3d", "--format", "xyz", "-", "-"}, "-37.5 144.5 12.5 PM1\n");
    auto h = chainShift(
        {tesserant::datum::DatumId::Agd66, tesserant::datum::DatumId::Gda2020, 0.0, true}, -37.5,
        144.5, 12.5);
    EXPECT_EQ(threeD.out,
              fixed(h.first, 9) + " " + fixed(h.second, 9) + " " + fixed(h.height, 3) + " PM1\n");
    EXPECT_NE(fixed(h.height, 3), "12.500");
}

TEST(XyzFormatTest, MapGridStreams) {
    auto p = engineShiftMapGrid(300000.0, 5800000.0, 55, kToGda94);
    ASSERT_TRUE(p.reason.empty());
    ProgramRun run =
        runBatchProgram({"--grid", kDemoGrid, "--format", "xyz", "--input-type", "0", "-", "-"},
                        "300000 5800000 55 12.0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, fixed(p.first, 3) + " " + fixed(p.second, 3) + " 55 12.0\n");
}

}  // namespace
}  // namespace tesserant::test

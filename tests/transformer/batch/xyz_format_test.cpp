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
    EXPECT_NE(run.err.find("Not transformed: line 5: outside all grid files\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Not transformed: line 6: no latitude\n"), std::string::npos);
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

// SPDX-License-Identifier: MIT
// The sample command file of the help pages, run through the whole program:
// two conversions, a default height and a two-leg traverse whose second leg
// starts from the last point with "**", then a list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/text_format.h"
#include "tests/calculator/console/option_test_helpers.h"

namespace zonark::console {
namespace {

using optiontest::ProgramRun;

// The sample file with its output file name replaced by a temporary one
// (ProgramRun names that file itself).
std::string sampleCommands() {
    std::ifstream file(std::string(ZT_SAMPLES_DIR) + "/zonark/sample.in");
    std::string line;
    std::string commands;
    while (std::getline(file, line)) {
        if (line.rfind("F ", 0) == 0) continue;
        commands += line + "\n";
    }
    return commands;
}

TEST(SampleCommandFile, WritesEveryResultAndTheList) {
    std::string commands = sampleCommands();
    ASSERT_NE(commands.find("\n**\n"), std::string::npos);
    ProgramRun run(commands);
    EXPECT_EQ(run.status, 0);
    const char* expected =
        "MGA to geographicals \n"
        "  \n"
        "MGA      - 55     320000.000     5864000.000      [  1] \n"
        "Lat,long -      37 21 11.7619  144 58 03.5622     [  1] \n"
        "\n\n"
        "MGA to geographicals \n"
        "  \n"
        "MGA      - 55     325000.000     5864000.000      [  2] \n"
        "Lat,long -      37 21 15.2046  145 01 26.6846     [  2] \n"
        "\n\n"
        "MGA from grid bearing and distance  \n"
        "  \n"
        "Point 1  -        322000.000   5864200.000        [  3] \n"
        "Brg 1-2  -      45 32 14.00 \n"
        "Distance -          2345.560  (at RL 278)           2345.458  (at MSL) \n"
        "Point 2  -        323673.950   5865842.838        [  4] \n"
        "Brg 2-1  -     225 32 15.48 \n"
        "\n\n"
        "MGA from grid bearing and distance  \n"
        "  \n"
        "Point 1  -        323673.950   5865842.838        [  4] \n"
        "Brg 1-2  -     123 10 24.00 \n"
        "Distance -          1784.210  (at RL 278)           1784.132  (at MSL) \n"
        "Point 2  -        325167.274   5864866.631        [  5] \n"
        "Brg 2-1  -     303 10 23.13 \n"
        "\n\n"
        "\n\n ** Co-ords calculated at  3:07 pm, Monday, December 14, 2026  ** \n\n"
        "\n    Computed MGA coordinates    (GDA94)     converted from \n\n"
        "[  1] 55 320000.000 5864000.000        \n"
        "[  2] 55 325000.000 5864000.000        \n"
        "[  3] 55 322000.000 5864200.000        \n"
        "[  4] 55 323673.950 5865842.838        \n"
        "[  5] 55 325167.274 5864866.631        \n"
        "\n"
        "\n    Computed geographicals      (GDA94)     converted from \n\n"
        "[  1]     37 21 11.7619 144 58 03.5622   [  1] 55    320000.000    5864000.000\n"
        "[  2]     37 21 15.2046 145 01 26.6846   [  2] 55    325000.000    5864000.000\n"
        "\n"
        "\f";
    EXPECT_EQ(run.output(), expected);
    // Listed: the run ends without the closing question.
    EXPECT_FALSE(run.calc.settings.unlisted);
}

}  // namespace
}  // namespace zonark::console

namespace zonark::console {
namespace {

TEST(LongCommandFile, TenThousandComputationsRunToCompletion) {
    std::string commands = "p\n1\n";
    for (int i = 0; i < 10000; ++i) {
        commands += common::format("%.3f %.3f\n", 300000 + (i % 100) * 1000.5,
                                   5800000 + (i / 100) * 997.25);
    }
    commands += "L\n";
    optiontest::ProgramRun run(commands);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.calc.store.count(PointKind::Grid, Mode::Mga), 10000);
    EXPECT_EQ(run.calc.store.count(PointKind::Geographic, Mode::Mga), 10000);
    std::string out = run.output();
    EXPECT_NE(out.find("[10000] 55 399049.500 5898727.750        \n"), std::string::npos);
    EXPECT_EQ(out.back(), '\f');
    EXPECT_FALSE(run.calc.settings.unlisted);
}

}  // namespace
}  // namespace zonark::console

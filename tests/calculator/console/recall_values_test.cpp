// SPDX-License-Identifier: MIT
// A recalled point is the saved point itself: not its rounded text read back,
// never rescaled by the grid shorthand, and in its own zone. Each case runs a
// command file through the whole program.
#include <gtest/gtest.h>

#include <string>

#include "tests/calculator/console/option_test_helpers.h"

namespace zonark::console {
namespace {

using optiontest::ProgramRun;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RecalledPoint, IsNeverRescaledByTheGridShorthand) {
    // Option 3 gives a zone-54 easting of seven digits; recalled at option 1
    // it is refused, not read as 102739.480.
    ProgramRun run("p\n3\n500000+5800000\n1\n*2\n\n");
    std::string out = run.output();
    ASSERT_TRUE(has(out, "MGA      - 54    1027394.802     5782983.653      [  2] \n")) << out;
    EXPECT_TRUE(has(run.screen.transcript(), "Error - \a    1027394.802   5782983.653 54   [  2]"))
        << run.screen.transcript();
    EXPECT_FALSE(has(out, "MGA to geographicals")) << out;
}

TEST(RecalledPoint, SavedAgainIsTheSameRecord) {
    // A computed geographical recalled with ** converts back to its own grid
    // point, which is found, not saved anew a millimetre away.
    ProgramRun run("p\n1\n325000+5864000\n2\n**\n11\n*1\n10\n**\n");
    std::string out = run.output();
    EXPECT_TRUE(has(out,
                    "Geographicals to MGA \n  \n"
                    "Lat,long -      37 21 15.2046  145 01 26.6846     [  1] \n"
                    "MGA      - 55     325000.000     5864000.000      [  1] \n"))
        << out;
    // VicGrid: the point computed from geographical 1, recalled, gives
    // geographical 1 again.
    EXPECT_TRUE(has(out, "VicGrid94 to geographicals \n")) << out;
    size_t back = out.find("VicGrid94 to geographicals \n");
    EXPECT_TRUE(has(out.substr(back), "145 01 26.6846     [  1] \n")) << out.substr(back);
}

TEST(RecalledPoint, CarriesItsZoneIntoOptionsFourFiveAndEight) {
    // Point 1 is saved in zone 54; the default zone is then 55 again.
    const std::string start = "Z 54\np\n1\n320000+5864000\nZ 55\n";
    struct Case {
        const char* commands;
        const char* firstLine;
    };
    const Case cases[] = {
        {"8\n*1\n", "MGA      -        320000.000     5864000.000      [  1] \n"},
        {"4\n*1\n321000+5865000\n", "Point 1  -        320000.000   5864000.000      [  1] \n"},
        {"5\n*1\n45\n1000\n", "Point 1  -        320000.000   5864000.000        [  1] \n"},
    };
    for (const Case& c : cases) {
        ProgramRun run(start + c.commands + "L\n");
        std::string out = run.output();
        EXPECT_TRUE(has(out, c.firstLine)) << c.commands << out;
        // Every grid point of the list is in zone 54.
        EXPECT_TRUE(has(out, "[  1] 54 ")) << c.commands << out;
        EXPECT_FALSE(has(out, "] 55 ")) << c.commands << out;
    }
}

TEST(RecalledPoint, TwoSavedPointsOfDifferentZonesHaveNoBearing) {
    ProgramRun run("p\n1\n320000+5864000+54\n1\n330000+5864000+55\n4\n*1\n*2\n330000+5864000\n");
    std::string out = run.output();
    EXPECT_TRUE(has(run.screen.transcript(), "Error - \a     330000.000   5864000.000      [  2]"))
        << run.screen.transcript();
    // The typed second point is taken in point 1's zone.
    EXPECT_TRUE(has(out, "Point 2  -        330000.000   5864000.000      [  3] \n")) << out;
}

}  // namespace
}  // namespace zonark::console

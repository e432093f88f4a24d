// SPDX-License-Identifier: MIT
#include "calculator/console/shorthand.h"

#include <gtest/gtest.h>

namespace zonark::console {
namespace {

struct Case {
    double east, north, expectedEast, expectedNorth;
};

TEST(Shorthand, GridValuesGetTheirTrailingZeros) {
    const Case cases[] = {
        {35, 56, 350000, 5600000},
        {352.4, 5678.3, 352400, 5678300},
        {758053.090, 5828496.974, 758053.090, 5828496.974},
        {0.35, 56, 35000, 5600000},
        {3524141, 56781234, 352414.1, 5678123.4},
        {0, -1, 0, -1},
        {-35, 0, -35, 0},
    };
    for (const Case& c : cases) {
        double east = c.east, north = c.north;
        expandGridShorthand(east, north);
        EXPECT_NEAR(east, c.expectedEast, 1e-6) << c.east;
        EXPECT_NEAR(north, c.expectedNorth, 1e-6) << c.north;
    }
}

TEST(Shorthand, VicGridValuesBothGetSevenIntegerDigits) {
    double x = 25, y = 24.5;
    expandVicGridShorthand(x, y);
    EXPECT_NEAR(x, 2500000, 1e-6);
    EXPECT_NEAR(y, 2450000, 1e-6);
    x = 2512345.678;
    y = -1;
    expandVicGridShorthand(x, y);
    EXPECT_NEAR(x, 2512345.678, 1e-6);
    EXPECT_EQ(y, -1);
}

}  // namespace
}  // namespace zonark::console

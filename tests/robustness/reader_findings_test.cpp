// Inputs the fuzz targets found faults with, kept as regression tests of
// the readers they reached.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculator/console/shorthand.h"
#include "transformer/convert/angles.h"

namespace zt::robustness {
namespace {

TEST(ReaderFindings, PackedAngleWithTheMostNegativeDegreesStaysNegative) {
    // The degrees are read as an int clamped to its range; the most negative
    // one once lost its sign when its size was taken.
    double radians = 0;
    ASSERT_TRUE(tesserant::packedTextToRadians("-99999999999.3000", radians));
    EXPECT_DOUBLE_EQ(radians, -(2147483648.0 + 0.5) * tesserant::kDegreesToRadians);
    ASSERT_TRUE(tesserant::packedTextToRadians("-2147483648.0", radians));
    EXPECT_DOUBLE_EQ(radians, -2147483648.0 * tesserant::kDegreesToRadians);
}

TEST(ReaderFindings, GridShorthandLeavesValuesWithoutDigitsAlone) {
    // An entry such as "1e999+5" reads as infinity; it once turned into
    // "not a number" through an undefined conversion of its digit count.
    const double inf = std::numeric_limits<double>::infinity();
    double east = inf, north = 5864;
    zonark::console::expandGridShorthand(east, north);
    EXPECT_EQ(east, inf);
    EXPECT_DOUBLE_EQ(north, 5864000);
    double x = std::numeric_limits<double>::quiet_NaN(), y = inf;
    zonark::console::expandVicGridShorthand(x, y);
    EXPECT_TRUE(std::isnan(x));
    EXPECT_EQ(y, inf);
}

}  // namespace
}  // namespace zt::robustness

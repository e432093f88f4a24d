// SPDX-License-Identifier: MIT
// N, xi and eta of a model: the bicubic beside an implementation of its own
// written the textbook way (the bicubic patch's coefficients from values and
// central-difference derivatives at the corners, Numerical Recipes 3.6 /
// the matrix form), the bilinear beside the NTv2 formula, both beside the
// generating function, and the fall-back to the bilinear near a limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "tests/transformer/geoid/geoid_fixtures.h"

namespace tesserant::test {
namespace {

using geoid::GeoidMethod;
using geoid::GeoidStatus;
using geoid::GeoidValues;

// The node value of field f (0 N, 1 xi, 2 eta) at row r (northward from
// kSouth) and column c counted EASTWARD from kWest: the test's own frame.
double nodeValue(int f, int r, int c) {
    const Ntv2Node node =
        surfaceNode(kSouth + r * kSpacing / 3600.0, kWest + c * kSpacing / 3600.0, 0.0);
    return f == 0 ? node.latShift : f == 1 ? node.longShift : node.latAccuracy;
}

// The bicubic patch p(x, y) = sum a[i][j] x^i y^j over the cell with
// south-west node (r, c), A = M F M^T with the Hermite matrix M and F the
// values, derivatives and cross derivatives at the corners.
double textbookBicubic(int f, int r, int c, double x, double y) {
    auto v = [&](int dc, int dr) { return nodeValue(f, r + dr, c + dc); };
    auto fx = [&](int dc, int dr) { return (v(dc + 1, dr) - v(dc - 1, dr)) / 2.0; };
    auto fy = [&](int dc, int dr) { return (v(dc, dr + 1) - v(dc, dr - 1)) / 2.0; };
    auto fxy = [&](int dc, int dr) {
        return (v(dc + 1, dr + 1) - v(dc + 1, dr - 1) - v(dc - 1, dr + 1) + v(dc - 1, dr - 1)) /
               4.0;
    };
    const double F[4][4] = {{v(0, 0), v(0, 1), fy(0, 0), fy(0, 1)},
                            {v(1, 0), v(1, 1), fy(1, 0), fy(1, 1)},
                            {fx(0, 0), fx(0, 1), fxy(0, 0), fxy(0, 1)},
                            {fx(1, 0), fx(1, 1), fxy(1, 0), fxy(1, 1)}};
    const double M[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}};
    double MF[4][4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) MF[i][j] += M[i][k] * F[k][j];
    double value = 0.0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double a = 0.0;  // (M F M^T)[i][j]
            for (int k = 0; k < 4; ++k) a += MF[i][k] * M[j][k];
            value += a * std::pow(x, i) * std::pow(y, j);
        }
    }
    return value;
}

double textbookBilinear(int f, int r, int c, double x, double y) {
    return nodeValue(f, r, c) * (1 - x) * (1 - y) + nodeValue(f, r, c + 1) * x * (1 - y) +
           nodeValue(f, r + 1, c) * (1 - x) * y + nodeValue(f, r + 1, c + 1) * x * y;
}

double field(const GeoidValues& values, int f) {
    return f == 0 ? values.separation : f == 1 ? values.xi : values.eta;
}

constexpr int kRows = 61;     // 2 degrees at 2'
constexpr int kColumns = 91;  // 3 degrees at 2'

struct Cell {
    int r, c;
    double x, y;
};

// A random point whose 16 nodes are all in the grid, with its cell.
Cell randomInteriorCell(std::mt19937& random) {
    std::uniform_int_distribution<int> row(1, kRows - 3);
    std::uniform_int_distribution<int> column(1, kColumns - 3);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    return Cell{row(random), column(random), fraction(random), fraction(random)};
}

double latitudeOf(const Cell& cell) {
    return kSouth + (cell.r + cell.y) * kSpacing / 3600.0;
}
double longitudeOf(const Cell& cell) {
    return kWest + (cell.c + cell.x) * kSpacing / 3600.0;
}

TEST(GeoidInterpolation, BicubicAndBilinearAgreeWithTextbookForms) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    std::mt19937 random(20261214);
    for (int i = 0; i < 2000; ++i) {
        const Cell cell = randomInteriorCell(random);
        const GeoidValues cubic = model->atDegrees(latitudeOf(cell), longitudeOf(cell));
        const GeoidValues linear =
            model->atDegrees(latitudeOf(cell), longitudeOf(cell), GeoidMethod::Bilinear);
        ASSERT_EQ(cubic.status, GeoidStatus::Ok);
        ASSERT_EQ(linear.status, GeoidStatus::Ok);
        EXPECT_FALSE(cubic.bilinearAtEdge);
        EXPECT_FALSE(linear.bilinearAtEdge);
        for (int f = 0; f < 3; ++f) {
            EXPECT_NEAR(field(cubic, f), textbookBicubic(f, cell.r, cell.c, cell.x, cell.y), 1e-9)
                << "field " << f << " at row " << cell.r << " column " << cell.c;
            EXPECT_NEAR(field(linear, f), textbookBilinear(f, cell.r, cell.c, cell.x, cell.y),
                        1e-9);
        }
    }
}

TEST(GeoidInterpolation, ExactAtNodesAndCloserToTheSurfaceThanBilinear) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    // Interior and edge nodes, corners included.
    for (int r : {0, 1, 30, kRows - 2, kRows - 1}) {
        for (int c : {0, 1, 45, kColumns - 2, kColumns - 1}) {
            const Cell node{r, c, 0.0, 0.0};
            for (GeoidMethod method : {GeoidMethod::Bicubic, GeoidMethod::Bilinear}) {
                const GeoidValues at =
                    model->atDegrees(latitudeOf(node), longitudeOf(node), method);
                ASSERT_EQ(at.status, GeoidStatus::Ok) << r << " " << c;
                for (int f = 0; f < 3; ++f) EXPECT_NEAR(field(at, f), nodeValue(f, r, c), 1e-9);
            }
        }
    }
    std::mt19937 random(7);
    double cubicError = 0.0;
    double linearError = 0.0;
    for (int i = 0; i < 5000; ++i) {
        const Cell cell = randomInteriorCell(random);
        const double lat = latitudeOf(cell);
        const double lon = longitudeOf(cell);
        const double truth = surfaceN(lat, lon);
        cubicError = std::max(cubicError, std::fabs(model->atDegrees(lat, lon).separation - truth));
        linearError = std::max(
            linearError,
            std::fabs(model->atDegrees(lat, lon, GeoidMethod::Bilinear).separation - truth));
    }
    EXPECT_GT(linearError, 0.005);  // the surface bends enough to tell them apart
    EXPECT_LT(cubicError, linearError / 20.0);
}

// Where the 16 nodes are not all in the sub-grid the bicubic gives the
// bilinear's figures and says so; the bilinear asked for never says so.
TEST(GeoidInterpolation, BilinearNearTheLimitsFlagged) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    const Cell cells[] = {
        {0, 40, 0.3, 0.6},                    // first row: no row to the south
        {kRows - 2, 40, 0.3, 0.6},            // last cell row: no second row north
        {30, 0, 0.4, 0.2},                    // westernmost column
        {30, kColumns - 2, 0.4, 0.2},         // easternmost cell
        {kRows - 1, kColumns - 1, 0.0, 0.0},  // the north-east corner
        {kRows - 1, 20, 0.0, 0.0},            // on the northern limit
        {0, 0, 0.5, 0.5},                     // south-west cell
    };
    for (const Cell& cell : cells) {
        const double lat = latitudeOf(cell);
        const double lon = longitudeOf(cell);
        const GeoidValues cubic = model->atDegrees(lat, lon);
        const GeoidValues linear = model->atDegrees(lat, lon, GeoidMethod::Bilinear);
        ASSERT_EQ(cubic.status, GeoidStatus::Ok) << cell.r << " " << cell.c;
        EXPECT_TRUE(cubic.bilinearAtEdge) << cell.r << " " << cell.c;
        EXPECT_FALSE(linear.bilinearAtEdge);
        EXPECT_EQ(cubic.separation, linear.separation);
        EXPECT_EQ(cubic.xi, linear.xi);
        EXPECT_EQ(cubic.eta, linear.eta);
        if (cell.r + 1 < kRows && cell.c + 1 < kColumns) {
            EXPECT_NEAR(linear.separation, textbookBilinear(0, cell.r, cell.c, cell.x, cell.y),
                        1e-9);
        }
    }
    // One cell in from every limit the bicubic has its 16 nodes.
    const Cell inside{1, 1, 0.5, 0.5};
    EXPECT_FALSE(model->atDegrees(latitudeOf(inside), longitudeOf(inside)).bilinearAtEdge);
}

TEST(GeoidInterpolation, NoValuesOutsideTheModel) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    const double nan = std::nan("");
    struct Case {
        double lat, lon;
        GeoidStatus status;
    };
    const Case cases[] = {
        {-37.001, 145.0, GeoidStatus::OutsideModel}, {-34.999, 145.0, GeoidStatus::OutsideModel},
        {-36.0, 143.999, GeoidStatus::OutsideModel}, {-36.0, 147.001, GeoidStatus::OutsideModel},
        {-31.95, 115.86, GeoidStatus::OutsideModel}, {36.0, 145.0, GeoidStatus::OutsideModel},
        {-36.0, -145.0, GeoidStatus::OutsideModel},  {nan, 145.0, GeoidStatus::NoPosition},
        {-36.0, INFINITY, GeoidStatus::NoPosition},
    };
    for (const Case& c : cases) {
        for (GeoidMethod method : {GeoidMethod::Bicubic, GeoidMethod::Bilinear}) {
            const GeoidValues at = model->atDegrees(c.lat, c.lon, method);
            EXPECT_EQ(at.status, c.status) << c.lat << " " << c.lon;
            EXPECT_TRUE(std::isnan(at.separation) && std::isnan(at.xi) && std::isnan(at.eta));
            EXPECT_FALSE(geoid::statusText(at.status).empty());
        }
    }
    // The limits themselves are inside.
    EXPECT_EQ(model->atDegrees(kSouth, kWest).status, GeoidStatus::Ok);
    EXPECT_EQ(model->atDegrees(kNorth, kEast).status, GeoidStatus::Ok);
}

TEST(GeoidInterpolation, RadiansAndDegreesAgree) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    const double degree = M_PI / 180.0;
    for (const auto& [lat, lon] : {std::pair{-36.123456, 145.654321}, {-35.0001, 146.9999}}) {
        const GeoidValues d = model->atDegrees(lat, lon);
        const GeoidValues r = model->atRadians(lat * degree, lon * degree);
        EXPECT_NEAR(d.separation, r.separation, 1e-9);
        EXPECT_NEAR(d.xi, r.xi, 1e-9);
        EXPECT_NEAR(d.eta, r.eta, 1e-9);
    }
}

// The three file layouts give the same figures (the ASCII layout holds the
// node values to 6 decimals).
TEST(GeoidInterpolation, EveryLayoutGivesTheSameValues) {
    TempDir dir;
    auto padded = writeAndOpen(dir, surfaceModel(), Ntv2Layout::Padded, "padded");
    auto unpadded = writeAndOpen(dir, surfaceModel(), Ntv2Layout::Unpadded, "unpadded");
    auto ascii = writeAndOpen(dir, surfaceModel(), Ntv2Layout::Ascii, "ascii");
    ASSERT_TRUE(padded && unpadded && ascii);
    EXPECT_TRUE(padded->info().isBinary);
    EXPECT_FALSE(ascii->info().isBinary);
    std::mt19937 random(3);
    for (int i = 0; i < 200; ++i) {
        const Cell cell = randomInteriorCell(random);
        for (GeoidMethod method : {GeoidMethod::Bicubic, GeoidMethod::Bilinear}) {
            const GeoidValues p = padded->atDegrees(latitudeOf(cell), longitudeOf(cell), method);
            const GeoidValues u = unpadded->atDegrees(latitudeOf(cell), longitudeOf(cell), method);
            const GeoidValues a = ascii->atDegrees(latitudeOf(cell), longitudeOf(cell), method);
            ASSERT_EQ(a.status, GeoidStatus::Ok);
            for (int f = 0; f < 3; ++f) {
                EXPECT_EQ(field(p, f), field(u, f));
                EXPECT_NEAR(field(p, f), field(a, f), 2e-6);
            }
        }
    }
}

// One model used by several threads at once gives each the figures it
// gives alone.
TEST(GeoidInterpolation, ThreadsShareOneModel) {
    TempDir dir;
    auto model = writeAndOpen(dir, surfaceModel());
    ASSERT_TRUE(model);
    std::mt19937 random(11);
    std::vector<Cell> cells;
    for (int i = 0; i < 2000; ++i) cells.push_back(randomInteriorCell(random));
    std::vector<double> alone;
    for (const Cell& cell : cells) {
        alone.push_back(model->atDegrees(latitudeOf(cell), longitudeOf(cell)).separation);
    }
    std::vector<std::vector<double>> byThread(4);
    std::vector<std::thread> threads;
    for (auto& results : byThread) {
        threads.emplace_back([&] {
            for (const Cell& cell : cells) {
                results.push_back(model->atDegrees(latitudeOf(cell), longitudeOf(cell)).separation);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const auto& results : byThread) EXPECT_EQ(results, alone);
}

}  // namespace
}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// The quick paths of heights give, to the last bit, what the plain ones
// give: the sub-grid bins against the search itself; N alone (one point,
// with the nodes of the last point kept, and many points at once) against
// the model's N, xi and eta, with its statuses and edge flags; and the
// Transformer's spans and strided arrays against its points one at a time.
// Points at random, along a line, on and beside nodes and sub-grid limits,
// in nested and damaged models and every file layout.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tesserant/transform.h"
#include "tests/transformer/geoid/geoid_fixtures.h"
#include "transformer/geoid/sub_grid_bins.h"
#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::test {
namespace {

using geoid::GeoidMethod;
using geoid::GeoidStatus;
using geoid::GeoidValues;

constexpr double kArcSecondsPerRadian = 206264.80624709636;
constexpr double kRadiansPerDegree = M_PI / 180.0;

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Position {
    double lat, lon;  // degrees, east positive
};

// Points over and around a rectangle (degrees): at random, along a line in
// short steps, on every limit and on nodes of the given spacing (arc-seconds)
// and beside them by offsets about the search's tolerances (1e-7", 1e-6")
// and the quick path's margins.
std::vector<Position> pointsAround(double south, double north, double west, double east,
                                   double spacing, std::mt19937& random) {
    std::vector<Position> points;
    std::uniform_real_distribution<double> lat(south - 0.05, north + 0.05);
    std::uniform_real_distribution<double> lon(west - 0.05, east + 0.05);
    for (int i = 0; i < 3000; ++i) points.push_back({lat(random), lon(random)});
    std::normal_distribution<double> step(0.0, 0.002);
    Position walk{0.5 * (south + north), 0.5 * (west + east)};
    for (int i = 0; i < 3000; ++i) {
        walk.lat += step(random);
        walk.lon += step(random);
        points.push_back(walk);
    }
    const double offsets[] = {0.0,   1e-8,  -1e-8, 9e-8,   -9e-8,   1.1e-7,  -1.1e-7,
                              9e-7,  -9e-7, 1e-6,  -1e-6,  1.1e-6,  -1.1e-6, 2e-6,
                              -2e-6, 1e-3,  -1e-3, 1.1e-3, -1.1e-3, 0.3,     -0.3};
    std::uniform_int_distribution<int> rows(0, static_cast<int>((north - south) * 3600 / spacing));
    std::uniform_int_distribution<int> columns(0, static_cast<int>((east - west) * 3600 / spacing));
    for (double a : offsets) {
        for (double b : offsets) {
            // Nodes, corners and limits, offsets in arc-seconds.
            // After points inside one of the four cells around the node (eight:
            // a caller keeps a cell at least every eighth point), so that the
            // node's neighbours test the cell kept from them.
            const double nodeLat = south + rows(random) * spacing / 3600.0;
            const double nodeLon = west + columns(random) * spacing / 3600.0;
            const int corner = rows(random) % 4;
            for (int k = 1; k <= 8; ++k) {
                points.push_back({nodeLat + (corner < 2 ? 0.1 : -0.1) * k * spacing / 3600.0,
                                  nodeLon + (corner % 2 == 0 ? 0.1 : -0.1) * k * spacing / 3600.0});
            }
            points.push_back({nodeLat + a / 3600.0, nodeLon + b / 3600.0});
            for (double limitLat : {south, north}) {
                for (double limitLon : {west, east}) {
                    points.push_back({limitLat + a / 3600.0, limitLon + b / 3600.0});
                }
                points.push_back({limitLat + a / 3600.0, lon(random)});
            }
            points.push_back({lat(random), west + b / 3600.0});
            points.push_back({lat(random), east + b / 3600.0});
        }
    }
    return points;
}

// A sub-grid header as the readers make it (arc-seconds, longitudes west
// positive), limits in degrees east positive.
grid::SubGridHeader header(const char* name, const char* parent, double south, double north,
                           double west, double east, double spacing) {
    grid::SubGridHeader h;
    std::snprintf(h.subName, sizeof h.subName, "%-8s", name);
    std::snprintf(h.parentName, sizeof h.parentName, "%-8s", parent);
    h.southLat = south * 3600.0;
    h.northLat = north * 3600.0;
    h.eastLong = -east * 3600.0;
    h.westLong = -west * 3600.0;
    h.latInc = spacing;
    h.longInc = spacing;
    h.rows = static_cast<int>((north - south) * 3600.0 / spacing) + 1;
    h.columns = static_cast<int>((east - west) * 3600.0 / spacing) + 1;
    return h;
}

// Where the bins answer, the search answers the same sub-grid, away from
// its limits; and they answer for most of a sound table's points.
TEST(GeoidQuickPaths, BinsAnswerOnlyWhatTheSearchAnswers) {
    struct Case {
        const char* what;
        grid::SubGridTable table;
        double mostlyAnswered;  // the share of points over the table the bins answer
    };
    grid::SubGridTable many;
    for (int i = 0; i < 70; ++i) {
        many.push_back(header(("G" + std::to_string(i)).c_str(), "NONE", -37.0 + 0.02 * i,
                              -36.98 + 0.02 * i, 144.0, 147.0, 36.0));
    }
    grid::SubGridTable damaged = {header("ONE", "NONE", -37, -35, 144, 147, 120),
                                  header("CHILD", "ONE", -36.5, -35.5, 145, 146, 60)};
    damaged[1].westLong = std::nan("");
    std::vector<Case> cases = {
        {"nested and neighbouring",
         {header("PARENT", "NONE", -37, -35, 144, 147, 120),
          header("CHILD", "PARENT", -36.5, -35.5, 145, 146, 60),
          header("GRANDCHD", "CHILD", -36.2, -35.9, 145.2, 145.5, 30),
          header("NORTH", "NONE", -35, -34, 144, 147, 120)},
         0.7},
        {"siblings over the same ground",
         {header("ONE", "NONE", -37, -35, 144, 147, 120),
          header("TWO", "NONE", -36, -34, 145, 148, 120)},
         0.4},
        {"a child on its parent's limit",
         {header("PARENT", "NONE", -37, -35, 144, 147, 120),
          header("CHILD", "PARENT", -36, -35, 146, 147, 60)},
         0.7},
        // The bins of this table are 56.25" high, and one has its northern
        // edge at 36 S: the child's southern limit lies just north of it,
        // nearer than the search's edge tolerance.
        {"a limit beside a bin's edge",
         {header("PARENT", "NONE", -37, -35, 144, 147, 120),
          header("CHILD", "PARENT", -36 + 5e-7 / 3600, -35.5, 145, 146, 60)},
         0.7},
        {"looping parents",
         {header("ONE", "TWO", -37, -35, 144, 147, 120),
          header("TWO", "ONE", -36.5, -35.5, 145, 146, 60)},
         0.0},
        {"a limit that is not a number", damaged, 0.0},
        {"more sub-grids than the bins take", many, 0.0},
    };
    std::mt19937 random(23);
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.table.size());
        const grid::SubGridTree tree(c.table, count);
        const geoid::SubGridBins bins(c.table, tree, count);
        double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
        for (const grid::SubGridHeader& h : c.table) {
            if (std::isnan(h.westLong)) continue;
            south = std::min(south, h.southLat / 3600.0);
            north = std::max(north, h.northLat / 3600.0);
            west = std::min(west, -h.westLong / 3600.0);
            east = std::max(east, -h.eastLong / 3600.0);
        }
        std::vector<Position> points = pointsAround(south, north, west, east, 30.0, random);
        for (const grid::SubGridHeader& h : c.table) {
            if (std::isnan(h.westLong)) continue;
            const auto more =
                pointsAround(h.southLat / 3600.0, h.northLat / 3600.0, -h.westLong / 3600.0,
                             -h.eastLong / 3600.0, h.latInc, random);
            points.insert(points.end(), more.begin(), more.end());
        }
        int answered = 0;
        int randomAnswered = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double lat = points[i].lat * 3600.0;
            const double lon = -points[i].lon * 3600.0;
            const int binned = bins.subGridOf(lat, lon);
            if (binned == geoid::SubGridBins::kNotSure) continue;
            ++answered;
            if (i < 3000) ++randomAnswered;
            int index = -1;
            grid::EdgeCase edgeCase = grid::Interior;
            grid::GridFault fault;
            ASSERT_TRUE(grid::findSubGrid(c.table, tree, lat, lon, index, edgeCase, fault))
                << c.what << " at " << points[i].lat << " " << points[i].lon;
            ASSERT_EQ(index, binned) << c.what << " at " << points[i].lat << " " << points[i].lon;
            ASSERT_EQ(edgeCase, grid::Interior) << c.what;
        }
        EXPECT_GE(randomAnswered, c.mostlyAnswered * 3000 * 0.9) << c.what;
        if (c.mostlyAnswered == 0.0) {
            EXPECT_EQ(answered, 0) << c.what;
        }
    }
}

constexpr double kChildSouth = -36.45;
constexpr double kChildNorth = -35.55;
constexpr double kChildWest = 145.05;
constexpr double kChildEast = 145.95;

struct Damage {
    int row, column, field;
    float value;
};

// The nested model with nodes that are not numbers, or infinite, in each
// field: N where the value must fail, xi or eta where N alone is fine but
// the model's status is not.
Ntv2Grid damagedModel(const std::vector<Damage>& damage) {
    // The child's limits cross the parent's cells.
    Ntv2Grid grid = geoidGrid({surfaceSubGrid("PARENT", "NONE", -37, -35, 144, 147, 120),
                               surfaceSubGrid("CHILD", "PARENT", kChildSouth, kChildNorth,
                                              kChildWest, kChildEast, 60, 0.5),
                               surfaceSubGrid("NORTH", "NONE", -35, -34, 144, 147, 120, 1.0)});
    Ntv2SubGrid& parent = grid.subGrids[0];
    parent.node = [plain = parent.node, damage](int row, int column) {
        Ntv2Node node = plain(row, column);
        for (const Damage& d : damage) {
            if (d.row != row || d.column != column) continue;
            (d.field == 0   ? node.latShift
             : d.field == 1 ? node.longShift
                            : node.latAccuracy) = d.value;
        }
        return node;
    };
    return grid;
}

void expectSameValues(const GeoidValues& quick, const GeoidValues& plain, const char* what,
                      const Position& p) {
    ASSERT_EQ(quick.status, plain.status) << what << " at " << p.lat << " " << p.lon;
    ASSERT_TRUE(sameBits(quick.separation, plain.separation))
        << what << " at " << p.lat << " " << p.lon << ": " << quick.separation << " "
        << plain.separation;
    ASSERT_EQ(quick.bilinearAtEdge, plain.bilinearAtEdge)
        << what << " at " << p.lat << " " << p.lon;
    ASSERT_TRUE(std::isnan(quick.xi) && std::isnan(quick.eta)) << what;
}

TEST(GeoidQuickPaths, SeparationAloneIsTheModelsSeparation) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const Ntv2Grid models[] = {
        damagedModel({}),
        damagedModel({{30, 45, 0, nan},
                      {10, 10, 1, nan},
                      {50, 80, 2, inf},
                      {20, 60, 2, -inf},
                      {40, 20, 1, 3.0e38f}}),
    };
    std::mt19937 random(31);
    std::vector<Position> points = pointsAround(-37, -34, 144, 147, 120, random);
    const auto child = pointsAround(kChildSouth, kChildNorth, kChildWest, kChildEast, 60, random);
    points.insert(points.end(), child.begin(), child.end());
    points.push_back({std::nan(""), 145.0});
    points.push_back({-36.0, INFINITY});
    // Beside the damaged nodes, where xi or eta decide the status.
    for (const Damage& d : {Damage{10, 10, 1, 0}, Damage{50, 80, 2, 0}, Damage{30, 45, 0, 0}}) {
        for (double a : {-1.5, -0.5, 0.0, 0.5, 1.5, 2.5}) {
            for (double b : {-1.5, -0.5, 0.0, 0.5, 1.5, 2.5}) {
                points.push_back({-37 + (d.row + a) / 30.0, 147 - (d.column + b) / 30.0});
            }
        }
    }
    std::vector<double> latitudes;
    std::vector<double> longitudes;
    for (const Position& p : points) {
        latitudes.push_back(p.lat * kRadiansPerDegree);
        longitudes.push_back(p.lon * kRadiansPerDegree);
    }
    TempDir dir;
    int n = 0;
    for (const Ntv2Grid& grid : models) {
        // The ASCII layout's fixed decimals hold no damaged values.
        const bool damaged = &grid != &models[0];
        for (Ntv2Layout layout : {Ntv2Layout::Padded, Ntv2Layout::Unpadded, Ntv2Layout::Ascii}) {
            if (damaged && layout == Ntv2Layout::Ascii) continue;
            auto model = writeAndOpen(dir, grid, layout, "model" + std::to_string(n++));
            ASSERT_TRUE(model);
            for (GeoidMethod method : {GeoidMethod::Bicubic, GeoidMethod::Bilinear}) {
                geoid::NearbyNodes nearby;
                geoid::NearbyNodes together;
                std::vector<GeoidValues> many(points.size());
                model->separationsAtRadians(latitudes.data(), longitudes.data(), points.size(),
                                            method, &together, many.data());
                int bad = 0;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    const GeoidValues plain = model->atRadians(latitudes[i], longitudes[i], method);
                    if (plain.status == GeoidStatus::BadValue) ++bad;
                    expectSameValues(
                        model->separationAtRadians(latitudes[i], longitudes[i], method), plain,
                        "one point", points[i]);
                    expectSameValues(
                        model->separationAtRadians(latitudes[i], longitudes[i], method, &nearby),
                        plain, "after the last point", points[i]);
                    expectSameValues(many[i], plain, "many points", points[i]);
                }
                EXPECT_EQ(bad > 0, damaged);
            }
        }
    }
}

// Each thread with nodes of its own, one model between them.
TEST(GeoidQuickPaths, ThreadsKeepTheirOwnNearbyNodes) {
    TempDir dir;
    auto model = writeAndOpen(dir, damagedModel({}));
    ASSERT_TRUE(model);
    std::mt19937 random(41);
    const std::vector<Position> points = pointsAround(-37, -34, 144, 147, 120, random);
    std::vector<double> alone;
    for (const Position& p : points) {
        alone.push_back(
            model->atRadians(p.lat * kRadiansPerDegree, p.lon * kRadiansPerDegree).separation);
    }
    std::vector<std::vector<double>> byThread(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < byThread.size(); ++t) {
        threads.emplace_back([&, t] {
            geoid::NearbyNodes nearby;
            // Each thread in its own order, so that their last points differ.
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Position& p = points[(k * (2 * t + 1)) % points.size()];
                byThread[t].push_back(model
                                          ->separationAtRadians(p.lat * kRadiansPerDegree,
                                                                p.lon * kRadiansPerDegree,
                                                                GeoidMethod::Bicubic, &nearby)
                                          .separation);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t t = 0; t < byThread.size(); ++t) {
        for (std::size_t k = 0; k < points.size(); ++k) {
            ASSERT_TRUE(sameBits(byThread[t][k], alone[(k * (2 * t + 1)) % points.size()]));
        }
    }
}

void expectSameResult(const engine::PointResult& a, const engine::PointResult& b,
                      const std::string& what) {
    ASSERT_EQ(a.status, b.status) << what;
    ASSERT_EQ(a.reason, b.reason) << what;
    ASSERT_TRUE(sameBits(a.position.a, b.position.a)) << what;
    ASSERT_TRUE(sameBits(a.position.b, b.position.b)) << what;
    ASSERT_TRUE(sameBits(a.position.h, b.position.h)) << what;
    ASSERT_EQ(a.position.zone, b.position.zone) << what;
    ASSERT_TRUE(sameBits(a.latAccuracy, b.latAccuracy)) << what;
    ASSERT_TRUE(sameBits(a.lonAccuracy, b.lonAccuracy)) << what;
    ASSERT_TRUE(sameBits(a.hAccuracy, b.hAccuracy)) << what;
    ASSERT_EQ(a.faultSubGrid, b.faultSubGrid) << what;
    ASSERT_EQ(a.faultNode, b.faultNode) << what;
    ASSERT_EQ(a.geoidAtEdge, b.geoidAtEdge) << what;
}

// Spans (points of a plan of heights alone go to the model together) and
// strided arrays give what each point gives alone.
TEST(GeoidQuickPaths, TransformerSpansAreItsPointsOneAtATime) {
    using engine::Crs;
    TempDir dir;
    const std::string model = dir.file("model.gsb");
    ASSERT_TRUE(writeNtv2(model, damagedModel({{10, 10, 1, std::nanf("")}}), Ntv2Layout::Padded));
    Ntv2Grid uncertainty =
        geoidGrid({surfaceSubGrid("SIGMA", "NONE", -37.5, -33.5, 143.5, 147.5, 1800.0, -20.0)});
    const std::string sigma = dir.file("model_uncertainty.gsb");
    ASSERT_TRUE(writeNtv2(sigma, uncertainty, Ntv2Layout::Padded));
    const Crs ahd = *Crs::fromEpsg(9463);
    const Crs mgaAhd =
        Crs::compound(Crs::mapGrid(engine::Datum::Gda2020, 55), engine::HeightSystem::Ahd);
    struct Plan {
        const char* what;
        Crs from, to;
        bool withUncertainty;
    };
    const Plan plans[] = {
        {"ellipsoidal to AHD", *Crs::fromEpsg(7843), ahd, false},
        {"AHD to ellipsoidal, with uncertainty", ahd, *Crs::fromEpsg(7843), true},
        {"ellipsoidal to the map grid and AHD", *Crs::fromEpsg(7843), mgaAhd, true},
        {"GDA94 ellipsoidal to AHD (a datum step first)", *Crs::fromEpsg(4939), ahd, false},
    };
    std::mt19937 random(53);
    std::vector<engine::Coordinate> in;
    std::uniform_real_distribution<double> height(-50.0, 2200.0);
    for (const Position& p : pointsAround(-37, -34, 144, 147, 120, random)) {
        in.push_back({p.lat, p.lon, height(random), 0});
    }
    for (std::size_t i = 0; i < in.size(); i += 17) in[i].h = std::nan("");
    in.push_back({std::nan(""), 145.0, 10.0, 0});
    in.push_back({95.0, 145.0, 10.0, 0});
    in.push_back({-36.0, 400.0, 10.0, 0});
    for (const Plan& plan : plans) {
        for (engine::GeoidMethod method :
             {engine::GeoidMethod::Bicubic, engine::GeoidMethod::Bilinear}) {
            engine::TransformSetup setup;
            setup.from = plan.from;
            setup.to = plan.to;
            setup.geoidPath = model;
            setup.geoidUncertaintyPath = plan.withUncertainty ? sigma : "";
            setup.geoidMethod = method;
            engine::Made made = engine::Transformer::create(setup);
            ASSERT_TRUE(made) << plan.what << ": " << made.message;
            const engine::Transformer& t = *made.transformer;
            std::vector<engine::PointResult> spans(in.size());
            t.transform(in, spans);
            std::vector<double> a, b, h, latAccuracy;
            for (const engine::Coordinate& c : in) {
                a.push_back(c.a);
                b.push_back(c.b);
                h.push_back(c.h);
            }
            latAccuracy.resize(in.size());
            engine::StridedPoints strided;
            strided.count = in.size();
            strided.a = a.data();
            strided.b = b.data();
            strided.h = h.data();
            strided.latAccuracy = latAccuracy.data();
            t.transform(strided);
            int ok = 0;
            for (std::size_t i = 0; i < in.size(); ++i) {
                const engine::PointResult one = t.transform(in[i]);
                if (one.status == engine::Status::Ok) ++ok;
                expectSameResult(spans[i], one,
                                 std::string(plan.what) + ", point " + std::to_string(i));
                if (one.status != engine::Status::Ok) continue;
                ASSERT_TRUE(sameBits(h[i], one.position.h)) << plan.what << ", point " << i;
                ASSERT_TRUE(sameBits(latAccuracy[i], one.latAccuracy)) << plan.what;
            }
            EXPECT_GT(ok, static_cast<int>(in.size()) / 2) << plan.what;
        }
    }

    // On the map grid at both ends only the height changes: the easting and
    // northing come back as given, in a span as alone.
    engine::TransformSetup setup;
    setup.from = mgaAhd;
    setup.to = Crs::mapGrid(engine::Datum::Gda2020, 55);
    setup.ellipsoidalHeights = true;
    setup.geoidPath = model;
    engine::Made made = engine::Transformer::create(setup);
    ASSERT_TRUE(made) << made.message;
    const std::vector<engine::Coordinate> grid = {{320000.125, 5980000.5, 120.0, 0},
                                                  {280123.456, 6120000.0, 15.0, 0},
                                                  {300000.0, 6000000.0, std::nan(""), 0}};
    std::vector<engine::PointResult> spans(grid.size());
    made.transformer->transform(grid, spans);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        ASSERT_EQ(spans[i].status, engine::Status::Ok) << "grid point " << i;
        EXPECT_TRUE(sameBits(spans[i].position.a, grid[i].a)) << "grid point " << i;
        EXPECT_TRUE(sameBits(spans[i].position.b, grid[i].b)) << "grid point " << i;
        expectSameResult(spans[i], made.transformer->transform(grid[i]),
                         "grid point " + std::to_string(i));
    }
}

}  // namespace
}  // namespace tesserant::test

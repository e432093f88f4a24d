// SPDX-License-Identifier: MIT
// The bilinear beside PROJ's vgridshift (cct from proj-bin) on the same
// nodes written as a GTX file: ellipsoidal to AHD heights on 10,000 random
// points, and the heights back through cct's inverse.
//
// +inv +proj=vgridshift +multiplier=1 gives H = h - N (vgridshift's forward
// step adds multiplier times the grid value; the inverse takes it off);
// cct reads and writes longitude, latitude (degrees) and height.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "tests/robustness/program_run_helpers.h"
#include "tests/support/gtx_writer.h"
#include "tests/transformer/geoid/geoid_fixtures.h"

namespace tesserant::test {
namespace {

struct Point {
    double lat, lon, h;
};

// The heights cct gives for the points (through the inverse pipeline when
// `inverse`); empty when it could not be run.
std::vector<double> cctHeights(const std::string& gtxPath, const std::vector<Point>& points,
                               bool inverse) {
    std::string input;
    for (const Point& p : points) input += common::format("%.10f %.10f %.6f\n", p.lon, p.lat, p.h);
    std::vector<std::string> arguments = {"-d", "8"};
    if (inverse) arguments.push_back("-I");
    for (const char* word : {"+proj=pipeline", "+step", "+inv", "+proj=vgridshift"}) {
        arguments.push_back(word);
    }
    arguments.push_back("+grids=" + gtxPath);
    arguments.push_back("+multiplier=1");
    const robustness::ProgramResult run = robustness::runProgram("/usr/bin/cct", arguments, input);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::vector<double> heights;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        double lon = 0, lat = 0, h = 0;
        if (words >> lon >> lat >> h) heights.push_back(h);
    }
    return heights;
}

TEST(GeoidAgainstProj, BilinearHeightsMatchVgridshift) {
    TempDir dir;
    const Ntv2Grid grid = surfaceModel();
    auto model = writeAndOpen(dir, grid);
    ASSERT_TRUE(model);
    const std::string gtxPath = dir.file("model.gtx");
    ASSERT_TRUE(writeGtx(gtxPath, gtxOf(grid.subGrids[0])));

    std::mt19937 random(1048);
    std::uniform_real_distribution<double> lat(kSouth + 1e-6, kNorth - 1e-6);
    std::uniform_real_distribution<double> lon(kWest + 1e-6, kEast - 1e-6);
    std::uniform_real_distribution<double> height(-50.0, 2200.0);
    std::vector<Point> ellipsoidal;
    std::vector<Point> ahd;  // H = h - N by the model
    for (int i = 0; i < 10000; ++i) {
        Point p{lat(random), lon(random), height(random)};
        const geoid::GeoidValues at = model->atDegrees(p.lat, p.lon, geoid::GeoidMethod::Bilinear);
        ASSERT_EQ(at.status, geoid::GeoidStatus::Ok);
        ellipsoidal.push_back(p);
        ahd.push_back({p.lat, p.lon, p.h - at.separation});
    }

    const std::vector<double> projAhd = cctHeights(gtxPath, ellipsoidal, false);
    const std::vector<double> projBack = cctHeights(gtxPath, ahd, true);
    ASSERT_EQ(projAhd.size(), ellipsoidal.size());
    ASSERT_EQ(projBack.size(), ahd.size());
    double worstAhd = 0.0;
    double worstBack = 0.0;
    for (std::size_t i = 0; i < ellipsoidal.size(); ++i) {
        worstAhd = std::max(worstAhd, std::fabs(projAhd[i] - ahd[i].h));
        worstBack = std::max(worstBack, std::fabs(projBack[i] - ellipsoidal[i].h));
    }
    EXPECT_LE(worstAhd, 0.0001);
    EXPECT_LE(worstBack, 0.0002);
}

}  // namespace
}  // namespace tesserant::test

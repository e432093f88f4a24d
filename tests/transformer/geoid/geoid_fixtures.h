// SPDX-License-Identifier: MIT
// Small geoid models for the tests: smooth generating functions of N, xi
// and eta, sampled at the nodes of sub-grids given in degrees (east
// positive) and written as NTv2 files with the datum records of a real model.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/support/ntv2_writer.h"
#include "transformer/geoid/geoid_model.h"

namespace tesserant::test {

// The generating functions: a few metres of relief over a degree or so, so
// that the bilinear's error is centimetres and the bicubic's far less.
inline double surfaceN(double lat, double lon) {
    return 20.0 + 4.0 * std::sin(4.2 * (lon - 144.0)) * std::cos(5.2 * (lat + 37.0)) +
           1.5 * (lon - 145.5);
}
inline double surfaceXi(double lat, double lon) {
    return 2.0 * std::cos(3.1 * (lat + 36.0) + 1.1 * (lon - 145.0));
}
inline double surfaceEta(double lat, double lon) {
    return -3.0 + 1.7 * std::sin(2.3 * (lon - 145.0) - 0.7 * (lat + 36.0));
}

// Node values as the file holds them (floats), `offset` metres added to N.
inline Ntv2Node surfaceNode(double lat, double lon, double offset) {
    return Ntv2Node{static_cast<float>(surfaceN(lat, lon) + offset),
                    static_cast<float>(surfaceXi(lat, lon)),
                    static_cast<float>(surfaceEta(lat, lon)), 0.0f};
}

// A sub-grid over south..north and west..east (degrees, east positive) at
// `spacing` arc-seconds sampling the surface, N raised by `offset` metres.
inline Ntv2SubGrid surfaceSubGrid(const std::string& name, const std::string& parent, double south,
                                  double north, double west, double east, double spacing,
                                  double offset = 0.0) {
    Ntv2SubGrid sub = makeSubGrid(name, parent, south * 3600.0, north * 3600.0, -east * 3600.0,
                                  -west * 3600.0, spacing);
    sub.node = [=](int row, int column) {
        // Column 0 lies on the eastern limit, columns count westward.
        return surfaceNode(south + row * spacing / 3600.0, east - column * spacing / 3600.0,
                           offset);
    };
    return sub;
}

// A model file of the sub-grids with a real model's overview records.
inline Ntv2Grid geoidGrid(std::vector<Ntv2SubGrid> subGrids, const std::string& systemF = "GDA2020",
                          const std::string& systemT = "AHD_1971") {
    Ntv2Grid grid;
    grid.version = "TESTONLY";
    grid.systemF = systemF;
    grid.systemT = systemT;
    grid.majorF = grid.majorT = 6378137.0;
    grid.minorF = grid.minorT = 6356752.314;
    grid.subGrids = std::move(subGrids);
    return grid;
}

// The test model: one sub-grid over 37S..35S, 144E..147E at 2'.
constexpr double kSouth = -37.0;
constexpr double kNorth = -35.0;
constexpr double kWest = 144.0;
constexpr double kEast = 147.0;
constexpr double kSpacing = 120.0;  // arc-seconds

inline Ntv2Grid surfaceModel() {
    return geoidGrid({surfaceSubGrid("SURFACE", "NONE", kSouth, kNorth, kWest, kEast, kSpacing)});
}

inline std::string fileName(const std::string& stem, Ntv2Layout layout) {
    return stem + (layout == Ntv2Layout::Ascii ? ".asc" : ".gsb");
}

// Writes the model in the folder and opens it; fails the test when it cannot.
inline std::shared_ptr<const geoid::GeoidModel> writeAndOpen(const TempDir& dir,
                                                             const Ntv2Grid& grid,
                                                             Ntv2Layout layout = Ntv2Layout::Padded,
                                                             const std::string& stem = "model") {
    const std::string path = dir.file(fileName(stem, layout));
    EXPECT_TRUE(writeNtv2(path, grid, layout));
    geoid::OpenedGeoid opened = geoid::GeoidModel::open(path);
    EXPECT_TRUE(opened.model) << opened.error;
    return opened.model;
}

}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// CRSs by name and EPSG code, their labels and codes back, and the zone a
// longitude lies in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tesserant/transform.h"
#include "transformer/engine/map_grid_step.h"

namespace tesserant::test {
namespace {

using engine::Crs;
using engine::Datum;

// Each text is parsed, then its datum, kind, dimension, zone, code, label and name are checked,
// and the name must parse back to an equal Crs; texts may be in any case, with or without the
// EPSG: prefix, or a bare number.
TEST(Crs, NamesAndCodesGiveTheirCrsAndBack) {
    struct Case {
        const char* text;
        Datum datum;
        bool mapGrid, threeD;
        int zone;
        int epsg;  // 0: none
        const char* label;
        const char* name;
    };
    // Map grid names without a zone give zone 0 and no code, and their name is the lower-case text
    // rather than an EPSG form.
    const Case cases[] = {
        {"gda94", Datum::Gda94, false, false, 0, 4283, "GDA94", "EPSG:4283"},
        {"AGD66", Datum::Agd66, false, false, 0, 4202, "AGD66", "EPSG:4202"},
        {"EPSG:4203", Datum::Agd84, false, false, 0, 4203, "AGD84", "EPSG:4203"},
        {"7844", Datum::Gda2020, false, false, 0, 7844, "GDA2020", "EPSG:7844"},
        {"atrf2014", Datum::Atrf2014, false, false, 0, 9309, "ATRF2014", "EPSG:9309"},
        {"epsg:4939", Datum::Gda94, false, true, 0, 4939, "GDA94 (3D)", "EPSG:4939"},
        {"7843", Datum::Gda2020, false, true, 0, 7843, "GDA2020 (3D)", "EPSG:7843"},
        {"9308", Datum::Atrf2014, false, true, 0, 9308, "ATRF2014 (3D)", "EPSG:9308"},
        {"20248", Datum::Agd66, true, false, 48, 20248, "AMG66 zone 48", "EPSG:20248"},
        {"20358", Datum::Agd84, true, false, 58, 20358, "AMG84 zone 58", "EPSG:20358"},
        {"EPSG:28355", Datum::Gda94, true, false, 55, 28355, "MGA94 zone 55", "EPSG:28355"},
        {"7846", Datum::Gda2020, true, false, 46, 7846, "MGA2020 zone 46", "EPSG:7846"},
        {"7859", Datum::Gda2020, true, false, 59, 7859, "MGA2020 zone 59", "EPSG:7859"},
        {"mga2020", Datum::Gda2020, true, false, 0, 0, "MGA2020", "mga2020"},
        {"Amg66", Datum::Agd66, true, false, 0, 0, "AMG66", "amg66"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Crs> crs = Crs::parse(c.text, &error);
        ASSERT_TRUE(crs) << c.text << ": " << error;
        EXPECT_EQ(crs->datum(), c.datum) << c.text;
        EXPECT_EQ(crs->isMapGrid(), c.mapGrid) << c.text;
        EXPECT_EQ(crs->is3D(), c.threeD) << c.text;
        EXPECT_EQ(crs->zone(), c.zone) << c.text;
        EXPECT_EQ(crs->epsg().value_or(0), c.epsg) << c.text;
        EXPECT_EQ(crs->label(), c.label);
        EXPECT_EQ(crs->name(), c.name);
        EXPECT_EQ(Crs::parse(crs->name()), crs) << c.text;
    }
    // Every refusal must come with a non-empty error: empty text, unknown names, codes not in the
    // table (including map grid zones that are not listed), a prefix with no number, and trailing
    // characters.
    for (const char* text :
         {"", "wgs84", "4326", "EPSG:", "EPSG:28347", "28359", "7860", "4283x"}) {
        std::string error;
        EXPECT_FALSE(Crs::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A map grid zone EPSG does not list has a label but no code.
    EXPECT_EQ(Crs::mapGrid(Datum::Gda94, 60).epsg(), std::nullopt);
    EXPECT_EQ(Crs::mapGrid(Datum::Gda94, 60).label(), "MGA94 zone 60");
}

TEST(Crs, ZoneOfALongitude) {
    struct Case {
        double lon;
        int zone;
    };
    // Zones are 6 degrees wide from -180: 144.96 gives (144.96+180)/6 = 54.16, hence zone 55. 180
    // stays in zone 60, longitudes beyond ±180 wrap (324.96 is -35.04, zone 25), and NaN or
    // infinity give 0.
    const Case cases[] = {{-180.0, 1},  {-179.0, 1},  {-174.0, 2},       {-0.5, 30},
                          {0.0, 31},    {5.999, 31},  {6.0, 32},         {144.96, 55},
                          {150.0, 56},  {179.9, 60},  {180.0, 60},       {181.0, 1},
                          {-181.0, 60}, {324.96, 25}, {std::nan(""), 0}, {INFINITY, 0}};
    for (const Case& c : cases) EXPECT_EQ(engine::zoneOfLongitude(c.lon), c.zone) << c.lon;
}

TEST(Crs, WhatNoTransformerIsMadeFor) {
    struct Case {
        Crs from, to;
    };
    // The cases are an ATRF2014 map grid, MGA2020 zone 61 and AGD66 in 3D; create must refuse each
    // of them with InvalidCrs.
    const Case cases[] = {
        {Crs::mapGrid(Datum::Atrf2014, 55), Crs(Datum::Gda2020)},
        {Crs(Datum::Gda94), Crs::mapGrid(Datum::Gda2020, 61)},
        {Crs::geographic3D(Datum::Agd66), Crs(Datum::Gda94)},
    };
    for (const Case& c : cases) {
        engine::TransformSetup setup;
        setup.from = c.from;
        setup.to = c.to;
        const engine::Made made = engine::Transformer::create(setup);
        EXPECT_EQ(made.error, engine::SetupError::InvalidCrs) << made.message;
    }
}

// Zones from the EPSG code, from the point, or from the longitude; a point
// of another zone than the code's is refused.
TEST(Crs, ZonesOfMapGridTransformations) {
    engine::TransformSetup setup;
    setup.from = *Crs::parse("mga94");
    setup.to = *Crs::parse("mga2020");
    // With neither side giving a zone, the zone comes from the point's fourth field, and zone 0 is
    // refused with ZoneRange.
    auto perPoint = engine::Transformer::create(setup).transformer;
    EXPECT_EQ(perPoint->transform({320000, 5812000, engine::kNoValue, 55}).position.zone, 55);
    EXPECT_EQ(perPoint->transform({320000, 5812000, engine::kNoValue, 0}).reason,
              engine::Reason::ZoneRange);
    // From geographic GDA94 to zoneless MGA2020, the zone follows the longitude: 115.8 gives
    // 295.8/6 = 49.3, hence zone 50.
    setup.from = Crs(Datum::Gda94);
    auto fromLongitude = engine::Transformer::create(setup).transformer;
    EXPECT_EQ(fromLongitude->transform({-37.8, 144.96}).position.zone, 55);
    EXPECT_EQ(fromLongitude->transform({-31.9, 115.8}).position.zone, 50);
    // The codes fix zone 54 in and zone 55 out, so an easting of 740000 in zone 54 is reprojected
    // into zone 55, west of its meridian. A point zone of 0 or 54 is accepted, while 55
    // contradicts the code.
    setup.from = *Crs::fromEpsg(28354);
    setup.to = *Crs::fromEpsg(7855);
    auto fixed = engine::Transformer::create(setup).transformer;
    const engine::PointResult moved = fixed->transform({740000, 5812000, 2.0, 0});
    EXPECT_EQ(moved.position.zone, 55);
    EXPECT_LT(moved.position.a, 500000);  // west of zone 55's meridian
    EXPECT_EQ(fixed->transform({740000, 5812000, 2.0, 54}).status, engine::Status::Ok);
    EXPECT_EQ(fixed->transform({740000, 5812000, 2.0, 55}).reason, engine::Reason::ZoneMismatch);
    // Too far from the meridian for any map grid, and a northing beyond the pole.
    EXPECT_EQ(fixed->transform({-9000000, 5812000, 2.0, 0}).reason, engine::Reason::OutsideMapGrid);
    EXPECT_EQ(fixed->transform({500000, 30000000, 2.0, 0}).reason, engine::Reason::NotOnMapGrid);
}

}  // namespace
}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// Which files open as geoid models and uncertainty files and which are
// refused with what; what a model says about its datums; nested and
// neighbouring sub-grids; damaged models; the demonstration samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/transformer/geoid/geoid_fixtures.h"
#include "transformer/geoid/model_systems.h"

namespace tesserant::test {
namespace {

using geoid::GeoidMethod;
using geoid::GeoidModel;
using geoid::GeoidStatus;
using geoid::GeoidUncertainty;
using geoid::HeightDatum;
using geoid::HorizontalDatum;
using geoid::Ntv2Content;

TEST(GeoidSystems, ClassifiesWhatTheDatumRecordsName) {
    struct Case {
        const char* from;
        const char* to;
        Ntv2Content content;
        std::optional<HorizontalDatum> datum;
        std::optional<HeightDatum> height;
    };
    const Case cases[] = {
        {"GDA2020 ", "AHD_1971", Ntv2Content::GeoidModel, HorizontalDatum::Gda2020,
         HeightDatum::Ahd},
        {"GDA94   ", "AHD_1971", Ntv2Content::GeoidModel, HorizontalDatum::Gda94, HeightDatum::Ahd},
        {"GDA2020", "AVWS", Ntv2Content::GeoidModel, HorizontalDatum::Gda2020, HeightDatum::Avws},
        {"gda 2020", "agqg", Ntv2Content::GeoidModel, HorizontalDatum::Gda2020, HeightDatum::Avws},
        {"GDA_1994", "AHD71", Ntv2Content::GeoidModel, HorizontalDatum::Gda94, HeightDatum::Ahd},
        {"AHD", "GDA2020", Ntv2Content::GeoidModel, HorizontalDatum::Gda2020, HeightDatum::Ahd},
        {"GDA2020", "GEOID", Ntv2Content::GeoidModel, HorizontalDatum::Gda2020, std::nullopt},
        {"WGS84", "EGM2008", Ntv2Content::GeoidModel, std::nullopt, std::nullopt},
        {"NAD83", "AHD", Ntv2Content::GeoidModel, std::nullopt, HeightDatum::Ahd},
        {"AHD", "AVWS", Ntv2Content::GeoidModel, std::nullopt, std::nullopt},
        {"AGD66", "GDA94", Ntv2Content::HorizontalShift, std::nullopt, std::nullopt},
        {"GDA94", "GDA2020", Ntv2Content::HorizontalShift, std::nullopt, std::nullopt},
        {"NAD27", "", Ntv2Content::HorizontalShift, std::nullopt, std::nullopt},
        {"        ", "", Ntv2Content::Unknown, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const geoid::ModelDatums datums = geoid::readModelDatums(c.from, c.to);
        EXPECT_EQ(datums.content, c.content) << c.from << " / " << c.to;
        EXPECT_EQ(geoid::classifyNtv2(c.from, c.to), c.content);
        EXPECT_EQ(datums.datum, c.datum) << c.from << " / " << c.to;
        EXPECT_EQ(datums.height, c.height) << c.from << " / " << c.to;
        // A geoid model given as a shift grid is refused, naming the file
        // and its records; every other file is left to the grid's checks.
        const auto refusal = geoid::refuseAsShiftGrid("x.gsb", c.from, c.to);
        EXPECT_EQ(refusal.has_value(), c.content == Ntv2Content::GeoidModel);
        if (refusal) {
            EXPECT_NE(refusal->find("x.gsb is a geoid model"), std::string::npos) << *refusal;
            EXPECT_NE(refusal->find("SYSTEM_T '"), std::string::npos) << *refusal;
        }
    }
}

// Files refused as models: each refusal names the file and says why.
TEST(GeoidModelFiles, RefusedWithTheReason) {
    TempDir dir;
    Ntv2Grid horizontal;  // AGD66 -> GDA94
    horizontal.subGrids.push_back(makeSubGrid("A", "NONE", -129600, -129000, -518400, -517800, 60));
    Ntv2Grid gda2020Grid = horizontal;
    gda2020Grid.systemF = "GDA94";
    gda2020Grid.systemT = "GDA2020";
    Ntv2Grid notNtv2 = surfaceModel();
    notNtv2.numOrec = 12;
    struct Case {
        std::string name;
        std::optional<Ntv2Grid> grid;  // nothing: no file written
        std::string expected;
    };
    const Case cases[] = {
        {"agd.gsb", horizontal, "is a horizontal shift grid (SYSTEM_F 'AGD66', SYSTEM_T 'GDA94')"},
        {"gda.asc", gda2020Grid, "is a horizontal shift grid"},
        {"wgs.gsb",
         geoidGrid({surfaceSubGrid("S", "NONE", -37, -35, 144, 147, 120)}, "WGS84", "EGM2008"),
         "name no datums of a geoid model this program knows"},
        {"blank.gsb", geoidGrid({surfaceSubGrid("S", "NONE", -37, -35, 144, 147, 120)}, "", ""),
         "name no datums"},
        {"bad.gsb", notNtv2, "not a valid NTv2 binary file (Input Error"},
        {"model.txt", surfaceModel(), "the name must end in .gsb (NTv2 binary) or .asc"},
        {"missing.gsb", std::nullopt, "could not be opened"},
        {"empty.gsb", geoidGrid({}), "contains no sub-grids"},
        {"AUSGeoid2020_20180201_error.gsb", surfaceModel(), "is named as an uncertainty file"},
        {"AGQG_uncertainty_20201120.gsb", surfaceModel(), "is named as an uncertainty file"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        const Ntv2Layout layout = c.name.ends_with(".asc") ? Ntv2Layout::Ascii : Ntv2Layout::Padded;
        if (c.grid) {
            ASSERT_TRUE(writeNtv2(path, *c.grid, layout));
        }
        const geoid::OpenedGeoid opened = GeoidModel::open(path);
        EXPECT_FALSE(opened.model) << c.name;
        EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(c.expected), std::string::npos) << opened.error;
    }
    // The same checks hold for uncertainty files, whose names are expected
    // to say what they are.
    ASSERT_TRUE(writeNtv2(dir.file("agd_uncertainty.gsb"), horizontal, Ntv2Layout::Padded));
    const geoid::OpenedUncertainty uncertainty =
        GeoidUncertainty::open(dir.file("agd_uncertainty.gsb"));
    EXPECT_FALSE(uncertainty.uncertainty);
    EXPECT_NE(uncertainty.error.find("is a horizontal shift grid"), std::string::npos);
    EXPECT_NE(uncertainty.error.find("not a geoid uncertainty file"), std::string::npos);
}

TEST(GeoidModelFiles, KnowTheirDatums) {
    TempDir dir;
    const auto sub = [] { return surfaceSubGrid("S", "NONE", -37, -35, 144, 147, 120); };
    struct Case {
        Ntv2Grid grid;
        Ntv2Layout layout;
        HorizontalDatum datum;
        HeightDatum height;
    };
    const Case cases[] = {
        {geoidGrid({sub()}, "GDA2020", "AHD_1971"), Ntv2Layout::Padded, HorizontalDatum::Gda2020,
         HeightDatum::Ahd},
        {geoidGrid({sub()}, "GDA94", "AHD_1971"), Ntv2Layout::Unpadded, HorizontalDatum::Gda94,
         HeightDatum::Ahd},
        {geoidGrid({sub()}, "GDA2020", "AVWS"), Ntv2Layout::Ascii, HorizontalDatum::Gda2020,
         HeightDatum::Avws},
    };
    for (const Case& c : cases) {
        auto model = writeAndOpen(dir, c.grid, c.layout);
        ASSERT_TRUE(model);
        const geoid::ModelInfo& info = model->info();
        EXPECT_EQ(info.datum, c.datum);
        EXPECT_EQ(info.heightDatum, c.height);
        EXPECT_EQ(info.version, "TESTONLY");
        EXPECT_EQ(info.systemFrom, c.grid.systemF);
        EXPECT_EQ(info.isBinary, c.layout != Ntv2Layout::Ascii);
        EXPECT_EQ(info.subGridCount, 1);
        EXPECT_EQ(model->datumMismatch(c.datum), "");
        const HorizontalDatum other =
            c.datum == HorizontalDatum::Gda94 ? HorizontalDatum::Gda2020 : HorizontalDatum::Gda94;
        const std::string mismatch = model->datumMismatch(other);
        EXPECT_NE(mismatch.find(std::string("is on ") + std::string(geoid::datumName(c.datum))),
                  std::string::npos)
            << mismatch;
        EXPECT_NE(mismatch.find(std::string("not on ") + std::string(geoid::datumName(other))),
                  std::string::npos)
            << mismatch;
    }
}

// A parent over 37S..35S with a child over 36.5S..35.5S, 145E..146E at 1'
// (N 0.5 m higher, to tell them apart), and a neighbour to the north over
// 35S..34S (N 1 m higher) that shares the parent's northern limit.
Ntv2Grid nestedModel() {
    return geoidGrid({surfaceSubGrid("PARENT", "NONE", -37, -35, 144, 147, 120),
                      surfaceSubGrid("CHILD", "PARENT", -36.5, -35.5, 145, 146, 60, 0.5),
                      surfaceSubGrid("NORTH", "NONE", -35, -34, 144, 147, 120, 1.0)});
}

TEST(GeoidModelFiles, NestedAndNeighbouringSubGrids) {
    TempDir dir;
    for (Ntv2Layout layout : {Ntv2Layout::Padded, Ntv2Layout::Ascii}) {
        auto model = writeAndOpen(dir, nestedModel(), layout);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->info().subGridCount, 3);
        struct Case {
            double lat, lon;
            double offset;  // of the sub-grid that should serve the point
            bool atEdge;
        };
        const Case cases[] = {
            {-36.0, 145.5, 0.5, false},  // deep in the child
            {-36.49, 145.5, 0.5, true},  // the child's southern row of cells
            {-35.5, 145.2, 0.5, true},   // on the child's northern limit
            {-36.0, 144.5, 0.0, false},  // in the parent beside the child
            {-36.6, 145.5, 0.0, false},  // in the parent just south of the child
            {-35.01, 146.5, 0.0, true},  // the parent's last row of cells
            {-35.0, 146.5, 1.0, true},   // on the shared limit: the northern grid's edge
            {-34.5, 146.5, 1.0, false},  // inside the northern grid
        };
        for (const Case& c : cases) {
            const geoid::GeoidValues at = model->atDegrees(c.lat, c.lon);
            ASSERT_EQ(at.status, GeoidStatus::Ok) << c.lat << " " << c.lon;
            EXPECT_NEAR(at.separation, surfaceN(c.lat, c.lon) + c.offset, 0.02)
                << c.lat << " " << c.lon;
            EXPECT_EQ(at.bilinearAtEdge, c.atEdge) << c.lat << " " << c.lon;
        }
    }
}

TEST(GeoidModelFiles, DamagedModelsGiveAStatusNotAValue) {
    TempDir dir;
    // Two top-level sub-grids over the same ground.
    auto overlapping =
        writeAndOpen(dir,
                     geoidGrid({surfaceSubGrid("ONE", "NONE", -37, -35, 144, 147, 120),
                                surfaceSubGrid("TWO", "NONE", -36, -34, 145, 148, 120)}),
                     Ntv2Layout::Padded, "overlapping");
    // A node that is not a number.
    Ntv2Grid withNaN = surfaceModel();
    withNaN.subGrids[0].node = [](int row, int column) {
        Ntv2Node node = surfaceNode(-37 + row / 30.0, 147 - column / 30.0, 0.0);
        if (row == 30 && column == 45) node.latShift = std::nanf("");
        return node;
    };
    auto notANumber = writeAndOpen(dir, withNaN, Ntv2Layout::Padded, "nan");
    ASSERT_TRUE(overlapping && notANumber);
    // A file cut short within its node records is refused when it is opened.
    const std::string cut = dir.file("cut.gsb");
    std::string bytes = ntv2Bytes(surfaceModel(), Ntv2Layout::Padded);
    bytes.resize(bytes.size() - 16 * 200);
    ASSERT_TRUE(writeFileBytes(cut, bytes));
    const geoid::OpenedGeoid cutOpened = GeoidModel::open(cut);
    EXPECT_FALSE(cutOpened.model);
    EXPECT_NE(cutOpened.error.find("not a valid NTv2 binary file"), std::string::npos);
    struct Case {
        const GeoidModel& model;
        double lat, lon;
        GeoidStatus status;
    };
    const Case cases[] = {
        {*overlapping, -35.5, 146.0, GeoidStatus::CorruptModel},
        {*overlapping, -36.5, 144.5, GeoidStatus::Ok},
        {*notANumber, -36.0 + 0.01, 145.5 - 0.01, GeoidStatus::BadValue},
        {*notANumber, -36.5, 144.5, GeoidStatus::Ok},
    };
    for (const Case& c : cases) {
        for (GeoidMethod method : {GeoidMethod::Bicubic, GeoidMethod::Bilinear}) {
            const geoid::GeoidValues at = c.model.atDegrees(c.lat, c.lon, method);
            EXPECT_EQ(at.status, c.status) << c.lat << " " << c.lon;
            EXPECT_EQ(std::isnan(at.separation), c.status != GeoidStatus::Ok);
        }
    }
}

TEST(GeoidUncertaintyFiles, BilinearUncertaintyAndItsStatuses) {
    TempDir dir;
    // Linear in row and column: the bilinear gives the plane itself.
    auto uncertaintyAt = [](double lat, double lon) {
        return 0.03 + 0.01 * (lat + 37.0) + 0.004 * (147.0 - lon);
    };
    Ntv2Grid grid = surfaceModel();
    grid.subGrids[0].node = [&](int row, int column) {
        Ntv2Node node{};
        node.latShift = static_cast<float>(uncertaintyAt(-37 + row / 30.0, 147 - column / 30.0));
        if (row == 10 && column == 10) node.latShift = -1.0f;  // unknown
        return node;
    };
    const std::string path = dir.file("model_uncertainty.gsb");
    ASSERT_TRUE(writeNtv2(path, grid, Ntv2Layout::Padded));
    const geoid::OpenedUncertainty opened = GeoidUncertainty::open(path);
    ASSERT_TRUE(opened.uncertainty) << opened.error;
    const GeoidUncertainty& uncertainty = *opened.uncertainty;
    for (const auto& [lat, lon] : {std::pair{-36.123, 145.456}, {-35.0, 147.0}, {-37.0, 144.0}}) {
        const geoid::UncertaintyValue value = uncertainty.atDegrees(lat, lon);
        ASSERT_EQ(value.status, GeoidStatus::Ok);
        EXPECT_NEAR(value.metres, uncertaintyAt(lat, lon), 1e-7);
        EXPECT_NEAR(uncertainty.atRadians(lat * M_PI / 180, lon * M_PI / 180).metres, value.metres,
                    1e-12);
    }
    struct Case {
        double lat, lon;
        GeoidStatus status;
    };
    const Case cases[] = {
        {-37.0 + 10.5 / 30, 147.0 - 10.5 / 30, GeoidStatus::BadValue},  // a corner unknown
        {-38.0, 145.0, GeoidStatus::OutsideModel},
        {std::nan(""), 145.0, GeoidStatus::NoPosition},
    };
    for (const Case& c : cases) {
        const geoid::UncertaintyValue value = uncertainty.atDegrees(c.lat, c.lon);
        EXPECT_EQ(value.status, c.status);
        EXPECT_TRUE(std::isnan(value.metres));
    }
    // It belongs to a model of its datums only.
    TempDir other;
    auto gda2020 = writeAndOpen(other, surfaceModel());
    auto gda94 = writeAndOpen(other, geoidGrid(surfaceModel().subGrids, "GDA94", "AHD_1971"),
                              Ntv2Layout::Padded, "gda94");
    auto avws = writeAndOpen(other, geoidGrid(surfaceModel().subGrids, "GDA2020", "AVWS"),
                             Ntv2Layout::Padded, "avws");
    ASSERT_TRUE(gda2020 && gda94 && avws);
    EXPECT_EQ(uncertainty.mismatchWith(*gda2020), "");
    EXPECT_NE(uncertainty.mismatchWith(*gda94).find("(GDA2020 to AHD) does not belong to the "
                                                    "geoid model"),
              std::string::npos);
    EXPECT_NE(uncertainty.mismatchWith(*avws).find("(GDA2020 to AVWS)"), std::string::npos);
}

// The samples made by scripts/make-demo-geoid, at nodes whose values the
// script's functions give (rounded to floats).
TEST(GeoidSamples, DemonstrationModelAndUncertainty) {
    const std::string folder = ZT_SAMPLES_DIR "/geoids/";
    const geoid::OpenedGeoid model = GeoidModel::open(folder + "demo_geoid_se_australia.gsb");
    const geoid::OpenedUncertainty uncertainty =
        GeoidUncertainty::open(folder + "demo_geoid_se_australia_uncertainty.gsb");
    ASSERT_TRUE(model.model) << model.error;
    ASSERT_TRUE(uncertainty.uncertainty) << uncertainty.error;
    const geoid::ModelInfo& info = model.model->info();
    EXPECT_EQ(info.version, "DEMOONLY");
    EXPECT_EQ(info.datum, HorizontalDatum::Gda2020);
    EXPECT_EQ(info.heightDatum, HeightDatum::Ahd);
    EXPECT_EQ(info.subGridCount, 2);
    EXPECT_EQ(uncertainty.uncertainty->info().version, "DEMOONLY");
    EXPECT_EQ(uncertainty.uncertainty->mismatchWith(*model.model), "");

    const geoid::GeoidValues victoria = model.model->atDegrees(-37.5, 145.0);  // child node
    ASSERT_EQ(victoria.status, GeoidStatus::Ok);
    EXPECT_FALSE(victoria.bilinearAtEdge);
    EXPECT_NEAR(victoria.separation, 13.249798, 1e-6);
    EXPECT_NEAR(victoria.xi, 0.267793, 1e-6);
    EXPECT_NEAR(victoria.eta, -2.862514, 1e-6);
    EXPECT_NEAR(model.model->atDegrees(-32.0, 150.0).separation, 15.587016, 1e-6);
    EXPECT_NEAR(uncertainty.uncertainty->atDegrees(-32.0, 150.0).metres, 0.065806, 1e-6);
    EXPECT_EQ(model.model->atDegrees(-31.95, 115.86).status, GeoidStatus::OutsideModel);
    // The uncertainty file is no model.
    EXPECT_FALSE(GeoidModel::open(folder + "demo_geoid_se_australia_uncertainty.gsb").model);
    // The demonstration shift grid is no model, and the model no shift grid.
    const geoid::OpenedGeoid grid = GeoidModel::open(ZT_SAMPLES_DIR "/grids/demo_se_australia.gsb");
    EXPECT_NE(grid.error.find("is a horizontal shift grid"), std::string::npos) << grid.error;
    EXPECT_TRUE(geoid::refuseAsShiftGrid("m", info.systemFrom, info.systemTo).has_value());
}

}  // namespace
}  // namespace tesserant::test

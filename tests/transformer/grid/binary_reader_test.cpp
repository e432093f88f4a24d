// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/text_format.h"
#include "tests/support/grid_reports.h"

#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_file.h"

namespace tesserant::test {
namespace {

using grid::GridFile;
using grid::SubGridTable;
using platform::FakePrompts;
using platform::MessageIcon;

void expectSameTables(const SubGridTable& a, const SubGridTable& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_STREQ(a[i].subName, b[i].subName);
        EXPECT_STREQ(a[i].parentName, b[i].parentName);
        EXPECT_EQ(a[i].southLat, b[i].southLat);
        EXPECT_EQ(a[i].northLat, b[i].northLat);
        EXPECT_EQ(a[i].eastLong, b[i].eastLong);
        EXPECT_EQ(a[i].westLong, b[i].westLong);
        EXPECT_EQ(a[i].latInc, b[i].latInc);
        EXPECT_EQ(a[i].longInc, b[i].longInc);
        EXPECT_EQ(a[i].rows, b[i].rows);
        EXPECT_EQ(a[i].columns, b[i].columns);
    }
}

TEST(BinaryGridReader, PaddedAndUnpaddedGiveTheSameTable) {
    TempDir dir;
    FakePrompts prompts;
    auto grid = nestedGrid();
    auto padded = readTable(dir, grid, Ntv2Layout::Padded, prompts);
    auto unpadded = readTable(dir, grid, Ntv2Layout::Unpadded, prompts);
    ASSERT_TRUE(padded && unpadded);
    expectSameTables(*padded, *unpadded);
    EXPECT_TRUE(prompts.events.empty());

    const auto& parent = (*padded)[0];
    EXPECT_STREQ(parent.subName, "AUSPARNT");
    EXPECT_STREQ(parent.parentName, "NONE    ");
    EXPECT_EQ(parent.rows, 11);
    EXPECT_EQ(parent.columns, 11);
    EXPECT_EQ(parent.nodeRecordSize, 16);
    // Overview 176 bytes, sub-grid header 176 bytes in the padded layout.
    EXPECT_EQ(parent.firstNodeOffset, 176 + 176);
    EXPECT_EQ((*padded)[1].firstNodeOffset, 352 + 121 * 16 + 176);
    // Overview 164 bytes, sub-grid header 172 bytes unpadded.
    EXPECT_EQ((*unpadded)[0].firstNodeOffset, 164 + 172);
    EXPECT_EQ((*unpadded)[1].firstNodeOffset, 336 + 121 * 16 + 172);
    EXPECT_STREQ((*padded)[1].parentName, "AUSPARNT");
}

TEST(BinaryGridReader, ProbeIsDecidedByTheFourBytesAfterTheFirstInteger) {
    TempDir dir;
    std::string bytes = ntv2Bytes(smallGrid(), Ntv2Layout::Padded);
    std::memcpy(&bytes[12], "NUM_", 4);  // padding that reads "NUM_"
    writeFileBytes(dir.file("a.gsb"), bytes);
    auto file = GridFile::open(dir.file("a.gsb"));
    ASSERT_TRUE(file);
    file->seek(40);
    EXPECT_FALSE(grid::probeGridLayout(*file));
    EXPECT_EQ(file->tell(), 0);
    std::memcpy(&bytes[12], "XXXX", 4);
    writeFileBytes(dir.file("b.gsb"), bytes);
    EXPECT_TRUE(grid::probeGridLayout(*GridFile::open(dir.file("b.gsb"))));
}

struct HeaderErrorCase {
    const char* name;
    std::function<void(Ntv2Grid&)> corrupt;
    const char* message;  // empty: accepted
};

class BinaryHeaderErrors : public ::testing::TestWithParam<HeaderErrorCase> {};

TEST_P(BinaryHeaderErrors, ShowTheirLocationAndReason) {
    for (auto layout : {Ntv2Layout::Padded, Ntv2Layout::Unpadded}) {
        TempDir dir;
        FakePrompts prompts;
        Ntv2Grid grid = nestedGrid();
        GetParam().corrupt(grid);
        auto table = readTable(dir, grid, layout, prompts);
        std::string expected = GetParam().message;
        if (expected.empty()) {
            EXPECT_TRUE(table.has_value());
            EXPECT_TRUE(prompts.events.empty());
            continue;
        }
        EXPECT_FALSE(table.has_value());
        ASSERT_EQ(prompts.events.size(), 1u);
        EXPECT_EQ(prompts.events[0].text, expected);
        EXPECT_EQ(prompts.events[0].icon, expected.rfind("Error in", 0) == 0
                                              ? MessageIcon::Stop
                                              : MessageIcon::Exclamation);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryHeaderErrors,
    ::testing::Values(
        HeaderErrorCase{"NumOrec10", [](Ntv2Grid& g) { g.numOrec = 10; },
                        "Input Error: Location: Overview Header. Grid file does not contain 11 "
                        "Overview records."},
        HeaderErrorCase{"NumOrec12", [](Ntv2Grid& g) { g.numOrec = 12; },
                        "Input Error: Location: Overview Header. Grid file does not contain 11 "
                        "Overview records."},
        HeaderErrorCase{"NumSrecNotChecked", [](Ntv2Grid& g) { g.numSrec = 12; }, ""},
        HeaderErrorCase{"NumFileNegative", [](Ntv2Grid& g) { g.numFile = -3; },
                        "Error in Grid File! Only 0 Grid files were found. There should have "
                        "been -3."},
        HeaderErrorCase{"WrongCountInFirstSubGrid",
                        [](Ntv2Grid& g) { g.subGrids[0].gsCount = 120; },
                        "Input Error: Location: Grid File 1, Sub File Header. Rows*Cols != # "
                        "Records!"},
        HeaderErrorCase{"WrongCountInSecondSubGrid",
                        [](Ntv2Grid& g) { g.subGrids[1].gsCount = 26; },
                        "Input Error: Location: Grid File 2, Sub File Header. Rows*Cols != # "
                        "Records!"},
        HeaderErrorCase{"LimitsInTheWrongOrder",
                        [](Ntv2Grid& g) {
                            std::swap(g.subGrids[1].southLat, g.subGrids[1].northLat);
                            g.subGrids[1].gsCount = 0;
                        },
                        "Input Error: Location: Grid File 2, Sub File Header. Rows*Cols != # "
                        "Records!"},
        HeaderErrorCase{"ZeroIncrement",
                        [](Ntv2Grid& g) {
                            g.subGrids[0].latInc = 0;
                            g.subGrids[0].gsCount = 0;
                        },
                        "Input Error: Location: Grid File 1, Sub File Header. Rows*Cols != # "
                        "Records!"},
        HeaderErrorCase{"BothCountsNegative",
                        [](Ntv2Grid& g) {
                            // -2 rows times -2 columns would match a count of 4.
                            auto& sub = g.subGrids[1];
                            sub.northLat = sub.southLat - 180;
                            sub.westLong = sub.eastLong - 180;
                            sub.latInc = sub.longInc = 60;
                            sub.gsCount = 4;
                        },
                        "Input Error: Location: Grid File 2, Sub File Header. Rows*Cols != # "
                        "Records!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryGridReader, SubGridCountLimitIs1000) {
    for (int count : {1000, 1001, 0}) {
        TempDir dir;
        FakePrompts prompts;
        Ntv2Grid grid;
        for (int i = 0; i < count; ++i) {
            grid.subGrids.push_back(makeSubGrid(common::format("G%d", i), "NONE", -129600 + i * 60,
                                                -129540 + i * 60, -518460, -518400, 60));
        }
        auto table = readTable(dir, grid, Ntv2Layout::Padded, prompts);
        if (count == 1001) {
            EXPECT_FALSE(table);
            ASSERT_EQ(prompts.messages().size(), 1u);
            EXPECT_EQ(prompts.messages()[0],
                      "Input Error: Location: Overview Header. Grid file contains more than 1000 "
                      "sub files.\nFile is probably corrupt.\n");
        } else {
            ASSERT_TRUE(table);
            EXPECT_EQ(table->size(), static_cast<std::size_t>(count));
            EXPECT_TRUE(prompts.events.empty());
        }
    }
}

TEST(BinaryGridReader, NodeCountLimitIsTenMillion) {
    for (std::int64_t count : {10000000, 10000001}) {
        TempDir dir;
        FakePrompts prompts;
        Ntv2Grid grid;
        grid.sparseNodes = true;  // 160 MB of nodes left as a hole
        grid.subGrids.push_back(makeSubGrid("BIG", "NONE", 0, 999, 0, 9999, 1));
        grid.subGrids[0].gsCount = count;
        auto table = readTable(dir, grid, Ntv2Layout::Padded, prompts);
        if (count == 10000000) {
            ASSERT_TRUE(table);
            EXPECT_EQ((*table)[0].rows, 1000);
            EXPECT_EQ((*table)[0].columns, 10000);
        } else {
            EXPECT_FALSE(table);
            EXPECT_EQ(prompts.messages().at(0),
                      "Input Error: Location: Grid File 0, Sub File Header. nSub grid file "
                      "contains more than 100,000,000 points.\nGrid file is probably corrupt.\n");
        }
    }
}

TEST(BinaryGridReader, NodeCountsTruncateAfterAddingAHundredThousandthOfASecond) {
    TempDir dir;
    FakePrompts prompts;
    Ntv2Grid grid;
    // 600 increments of 1.5": short by 0.000005" counts 601 columns, short
    // by 0.00002" counts 600.
    grid.subGrids.push_back(makeSubGrid("A", "NONE", 0, 900 - 0.000005, 0, 900 - 0.00002, 1.5));
    grid.subGrids[0].gsCount = 601 * 600;
    auto table = readTable(dir, grid, Ntv2Layout::Padded, prompts);
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].rows, 601);
    EXPECT_EQ((*table)[0].columns, 600);
}

TEST(BinaryGridReader, RadiansScaleLimitsAndIncrementsOnly) {
    TempDir dir;
    FakePrompts prompts;
    Ntv2Grid grid = smallGrid();
    grid.gsType = "RADIANS";
    auto& sub = grid.subGrids[0];
    for (double* value :
         {&sub.southLat, &sub.northLat, &sub.eastLong, &sub.westLong, &sub.latInc, &sub.longInc}) {
        *value /= grid::kArcSecondsPerRadian;
    }
    auto table = readTable(dir, grid, Ntv2Layout::Padded, prompts);
    ASSERT_TRUE(table);
    EXPECT_NEAR((*table)[0].southLat, -129600, 1e-6);
    EXPECT_NEAR((*table)[0].longInc, 60, 1e-9);
    EXPECT_EQ((*table)[0].columns, 4);

    // Any other text leaves the values as they stand.
    grid.gsType = "RADIANSX";
    auto unscaled = readTable(dir, grid, Ntv2Layout::Padded, prompts);
    ASSERT_TRUE(unscaled);
    EXPECT_NEAR((*unscaled)[0].southLat, -129600 / grid::kArcSecondsPerRadian, 1e-12);
}

TEST(BinaryGridReader, FileEndingEarlyIsAReadError) {
    TempDir dir;
    std::string bytes = ntv2Bytes(nestedGrid(), Ntv2Layout::Padded);
    struct Cut {
        std::size_t size;
        const char* message;
    };
    for (Cut cut :
         {Cut{100, "Input Error: Location: Overview Header. "},
          Cut{176 + 100, "Input Error: Location: Grid File 0, Sub File Header. "},
          Cut{352 + 121 * 16 + 40, "Input Error: Location: Grid File 1, Sub File Header. "}}) {
        FakePrompts prompts;
        writeFileBytes(dir.file("cut.gsb"), bytes.substr(0, cut.size));
        auto file = GridFile::open(dir.file("cut.gsb"));
        EXPECT_FALSE(tesserant::test::readBinaryHeaders(*file, true, prompts)) << cut.size;
        EXPECT_EQ(prompts.messages().at(0), cut.message);
    }
    FakePrompts prompts;
    writeFileBytes(dir.file("empty.gsb"), "");
    EXPECT_FALSE(
        tesserant::test::readBinaryHeaders(*GridFile::open(dir.file("empty.gsb")), true, prompts));
}

TEST(BinaryGridReader, VersionComesFromByte72Or60) {
    TempDir dir;
    Ntv2Grid grid = smallGrid();
    grid.version = "DEMO 1.0";
    writeNtv2(dir.file("p.gsb"), grid, Ntv2Layout::Padded);
    writeNtv2(dir.file("u.gsb"), grid, Ntv2Layout::Unpadded);
    writeNtv2(dir.file("a.asc"), grid, Ntv2Layout::Ascii);
    auto padded = GridFile::open(dir.file("p.gsb"));
    EXPECT_EQ(grid::readGridVersion(*padded, true, true), "DEMO 1.0");
    EXPECT_EQ(padded->tell(), 0);
    EXPECT_EQ(grid::readGridVersion(*GridFile::open(dir.file("u.gsb")), true, false), "DEMO 1.0");
    // ASCII: the first word from the ninth character.
    EXPECT_EQ(grid::readGridVersion(*GridFile::open(dir.file("a.asc")), false, true), "DEMO");
}

TEST(BinaryGridReader, NodeOutsideTheFileIsAFailedSeek) {
    TempDir dir;
    FakePrompts prompts;
    writeNtv2(dir.file("g.gsb"), smallGrid(), Ntv2Layout::Padded);
    auto file = GridFile::open(dir.file("g.gsb"));
    grid::NodeValues node;
    ASSERT_TRUE(tesserant::test::readNodeShowing(true, *file, 352 + 16 * 5, 0, 5, node, prompts));
    Ntv2Node expected = testNode(1, 1);
    EXPECT_EQ(node.latShift, expected.latShift);
    EXPECT_EQ(node.longShift, expected.longShift);
    EXPECT_EQ(node.latAccuracy, expected.latAccuracy);
    EXPECT_EQ(node.longAccuracy, expected.longAccuracy);
    EXPECT_TRUE(prompts.events.empty());

    for (std::int64_t offset : {file->size() - 8, file->size() + 1000, std::int64_t{-16}}) {
        FakePrompts failing;
        EXPECT_FALSE(tesserant::test::readNodeShowing(true, *file, offset, 3, 77, node, failing));
        ASSERT_EQ(failing.messages().size(), 2u);
        EXPECT_EQ(failing.messages()[0],
                  "Input Error: Location: Grid File 3, Sub File 77. Could not seek to record in "
                  "grid file.");
        EXPECT_EQ(failing.messages()[1], "Error getting grid shifts");
    }
}

}  // namespace
}  // namespace tesserant::test

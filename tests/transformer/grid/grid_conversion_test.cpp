// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/text_format.h"
#include "tests/support/grid_reports.h"
#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/grid_conversion.h"

namespace tesserant::test {
namespace {

using grid::GridFile;
using platform::FakePrompts;

struct Converted {
    int result;
    std::string output;
    std::string message;
};

Converted toAscii(const std::string& bytes) {
    TempDir dir;
    writeFileBytes(dir.file("in.gsb"), bytes);
    std::ostringstream out;
    Converted c;
    c.result = grid::binaryGridToAscii(*GridFile::open(dir.file("in.gsb")), out, c.message);
    c.output = out.str();
    return c;
}

Converted toBinary(const std::string& text, bool padded = true) {
    TempDir dir;
    writeFileBytes(dir.file("in.asc"), text);
    std::ostringstream out;
    Converted c;
    c.result = grid::asciiGridToBinary(*GridFile::open(dir.file("in.asc")), out, padded, c.message);
    c.output = out.str();
    return c;
}

TEST(GridConversion, BinaryToAsciiAndBackGivesTheSameRecords) {
    Ntv2Grid grid = nestedGrid();
    grid.subGrids[1].node = [](int row, int column) {
        Ntv2Node node = testNode(row, column);
        node.latShift += 0.123456789f;  // more decimals than the ASCII step keeps
        if (row == 1) node.longAccuracy = -1;
        return node;
    };
    const std::string padded = ntv2Bytes(grid, Ntv2Layout::Padded);
    for (auto layout : {Ntv2Layout::Padded, Ntv2Layout::Unpadded}) {
        Converted ascii = toAscii(ntv2Bytes(grid, layout));
        ASSERT_EQ(ascii.result, 2) << ascii.message;
        EXPECT_EQ(ascii.output, ntv2Bytes(grid, Ntv2Layout::Ascii));
        EXPECT_TRUE(ascii.output.ends_with("END  .33E+33\n"));

        Converted binary = toBinary(ascii.output);
        ASSERT_EQ(binary.result, 2) << binary.message;
        ASSERT_EQ(binary.output.size(), padded.size());
        // Every record the same, node values to 6 decimals: compare the
        // bytes outside the nodes, and the nodes as numbers.
        FakePrompts prompts;
        TempDir dir;
        writeFileBytes(dir.file("back.gsb"), binary.output);
        writeFileBytes(dir.file("orig.gsb"), padded);
        auto back = GridFile::open(dir.file("back.gsb"));
        auto orig = GridFile::open(dir.file("orig.gsb"));
        auto table = tesserant::test::readBinaryHeaders(*orig, true, prompts);
        ASSERT_TRUE(table);
        std::int64_t at = 0;
        for (const auto& sub : *table) {
            EXPECT_EQ(binary.output.substr(at, sub.firstNodeOffset - at),
                      padded.substr(at, sub.firstNodeOffset - at));
            for (std::int64_t k = 0; k < std::int64_t{sub.rows} * sub.columns; ++k) {
                grid::NodeValues a, b;
                ASSERT_TRUE(tesserant::test::readNodeShowing(
                    true, *orig, sub.firstNodeOffset + 16 * k, 0, k, a, prompts));
                ASSERT_TRUE(tesserant::test::readNodeShowing(
                    true, *back, sub.firstNodeOffset + 16 * k, 0, k, b, prompts));
                EXPECT_NEAR(a.latShift, b.latShift, 5e-7);
                EXPECT_NEAR(a.longShift, b.longShift, 5e-7);
                EXPECT_NEAR(a.latAccuracy, b.latAccuracy, 5e-7);
                EXPECT_NEAR(a.longAccuracy, b.longAccuracy, 5e-7);
            }
            at = sub.firstNodeOffset + 16 * std::int64_t{sub.rows} * sub.columns;
        }
        // The end record: "END     " and 3.3e32.
        EXPECT_EQ(binary.output.substr(at), padded.substr(at));
    }
}

TEST(GridConversion, UnpaddedOutputAndZeroPadding) {
    Ntv2Grid grid = smallGrid();
    std::string ascii = ntv2Bytes(grid, Ntv2Layout::Ascii);
    EXPECT_EQ(toBinary(ascii, false).output, ntv2Bytes(grid, Ntv2Layout::Unpadded));
    std::string padded = toBinary(ascii, true).output;
    EXPECT_EQ(padded.substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(padded, ntv2Bytes(grid, Ntv2Layout::Padded));
}

TEST(GridConversion, SubGridLimits) {
    Ntv2Grid grid;
    for (int i = 0; i < 1000; ++i) {
        grid.subGrids.push_back(
            makeSubGrid(common::format("G%d", i), "NONE", i * 60, i * 60 + 60, 0, 60, 60));
    }
    // 1000 sub-grids convert from ASCII, not from binary (at most 999).
    EXPECT_EQ(toBinary(ntv2Bytes(grid, Ntv2Layout::Ascii)).result, 1000);
    Converted refused = toAscii(ntv2Bytes(grid, Ntv2Layout::Padded));
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.message,
              "**\nGrid file contains more than 999 sub files.\nFile is probably corrupt.\n**\n");
    grid.subGrids.push_back(grid.subGrids.back());
    Converted many = toBinary(ntv2Bytes(grid, Ntv2Layout::Ascii));
    EXPECT_EQ(many.result, 0);
    EXPECT_EQ(many.message,
              "** Error: Grid file contains 1001 sub files.The file is probably corrupt. **\n");
}

TEST(GridConversion, NoSubGridsWritesTheOverviewAndTheEnd) {
    Ntv2Grid grid;
    Converted ascii = toAscii(ntv2Bytes(grid, Ntv2Layout::Padded));
    EXPECT_EQ(ascii.result, 0);
    EXPECT_EQ(ascii.output, ntv2Bytes(grid, Ntv2Layout::Ascii));
    EXPECT_EQ(std::count(ascii.output.begin(), ascii.output.end(), '\n'), 12);
    Converted binary = toBinary(ascii.output);
    EXPECT_EQ(binary.result, 0);
    EXPECT_EQ(binary.output, ntv2Bytes(grid, Ntv2Layout::Padded));
}

TEST(GridConversion, TooManyNodesForAscii) {
    Ntv2Grid grid;
    grid.sparseNodes = true;
    grid.subGrids.push_back(makeSubGrid("BIG", "NONE", 0, 999, 0, 999, 1));  // 1,000,000 nodes
    TempDir dir;
    writeNtv2(dir.file("big.gsb"), grid, Ntv2Layout::Padded);
    Converted c = toAscii(readFileBytes(dir.file("big.gsb")));
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.message,
              "**\nSub grid file contains more than 999,999 points.\nGrid file is probably "
              "corrupt.\n**\n");
}

TEST(GridConversion, Failures) {
    std::string padded = ntv2Bytes(nestedGrid(), Ntv2Layout::Padded);
    // Cut in the second sub-grid's header: counted from 1.
    EXPECT_EQ(toAscii(padded.substr(0, 352 + 121 * 16 + 50)).message,
              "** Error reading sub grid: 2 **\n");
    // Cut in the last sub-grid's nodes: no node line is written for what is
    // not in the file.
    const std::size_t cut = padded.size() - 40;
    Converted cutShort = toAscii(padded.substr(0, cut));
    EXPECT_EQ(cutShort.message, "** Error reading sub grid: 2 **\n");
    Converted whole = toAscii(padded);
    const auto nodeLines = [](const std::string& text) {
        return std::count_if(text.begin(), text.end(), [](char c) { return c == '\n'; });
    };
    // The 40 bytes cut are the end record (16), the last node (16) and half
    // of the node before it: neither of the two nodes is written.
    EXPECT_EQ(nodeLines(cutShort.output), nodeLines(whole.output) - 1 - 2);

    std::string ascii = ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii);
    struct Case {
        std::string text;
        std::string message;
    };
    auto replaceLine = [&](int n, const std::string& line) {
        std::string text = ascii;
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
        text.replace(at, text.find('\n', at) - at, line);
        return text;
    };
    std::size_t secondHeader = 0;
    for (int i = 0; i < 22 + 121 + 5; ++i) secondHeader = ascii.find('\n', secondHeader) + 1;
    std::vector<Case> cases = {
        {"", "** Error: Grid file is empty.\n"},
        {replaceLine(0, "NUM_OREC 12"),
         "** Error: Grid file does not contain 11 Overview records.\n"},
        {replaceLine(1, "NUM_SREC 10"),
         "** Error: Grid file does not contain 11 Subfile Overview Records.\n"},
        {ascii.substr(0, 100), "** An error occurred reading the grid file Overview Records.**\n"},
        {ascii.substr(0, secondHeader),
         "** An error occurred reading the Overview Records for sub grid file 1.**\n"},
        {replaceLine(2, "NUM_FILE  -1"),
         "** Error in Grid File! Only 0 Grid files were found. There should have been -1."},
    };
    for (const auto& c : cases) {
        Converted converted = toBinary(c.text);
        EXPECT_EQ(converted.result, 0) << c.message;
        EXPECT_EQ(converted.message, c.message);
    }
}

}  // namespace
}  // namespace tesserant::test

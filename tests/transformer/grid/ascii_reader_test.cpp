// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/grid_reports.h"
#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/ascii_grid_reader.h"

namespace tesserant::test {
namespace {

using grid::GridFile;
using platform::FakePrompts;
using platform::MessageIcon;

// The reader's messages for an ASCII file of the given text.
std::vector<std::string> messagesFor(const std::string& text, bool* accepted = nullptr) {
    TempDir dir;
    writeFileBytes(dir.file("g.asc"), text);
    FakePrompts prompts;
    auto table = tesserant::test::readAsciiHeaders(*GridFile::open(dir.file("g.asc")), prompts);
    if (accepted) *accepted = table.has_value();
    return prompts.messages();
}

// Offset of the n-th line (from 0) of a text.
std::size_t lineStart(const std::string& text, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return at;
}

TEST(AsciiGridReader, SameTableAsTheBinaryFile) {
    TempDir dir;
    FakePrompts prompts;
    auto ascii = readTable(dir, nestedGrid(), Ntv2Layout::Ascii, prompts);
    auto binary = readTable(dir, nestedGrid(), Ntv2Layout::Padded, prompts);
    ASSERT_TRUE(ascii && binary);
    ASSERT_EQ(ascii->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_STREQ((*ascii)[i].subName, (*binary)[i].subName);
        EXPECT_STREQ((*ascii)[i].parentName, (*binary)[i].parentName);
        EXPECT_EQ((*ascii)[i].southLat, (*binary)[i].southLat);
        EXPECT_EQ((*ascii)[i].westLong, (*binary)[i].westLong);
        EXPECT_EQ((*ascii)[i].rows, (*binary)[i].rows);
        EXPECT_EQ((*ascii)[i].columns, (*binary)[i].columns);
        EXPECT_EQ((*ascii)[i].nodeRecordSize, 41);
    }
    // 11 overview lines and 11 header lines before the first node line.
    std::string text = ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii);
    EXPECT_EQ((*ascii)[0].firstNodeOffset, static_cast<std::int64_t>(lineStart(text, 22)));
    EXPECT_EQ((*ascii)[1].firstNodeOffset,
              static_cast<std::int64_t>(lineStart(text, 22 + 121 + 11)));
    EXPECT_TRUE(prompts.events.empty());
}

TEST(AsciiGridReader, NodeLineOneCharacterLongerIsAMismatch) {
    std::string text = ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii);
    // The third node line of the child (sub-grid 1).
    std::size_t at = lineStart(text, 22 + 121 + 11 + 2);
    text.insert(text.find('\n', at), " ");
    auto messages = messagesFor(text);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Input Error: Location: Grid File 1, Sub File Header. Grid record mismatch");
}

TEST(AsciiGridReader, HeaderErrors) {
    struct Case {
        std::function<void(Ntv2Grid&)> corrupt;
        std::string message;
    };
    std::vector<Case> cases = {
        {[](Ntv2Grid& g) { g.numOrec = 10; },
         "Input Error: Location: Overview Header. Grid file does not contain 11 Overview records."},
        {[](Ntv2Grid& g) { g.numSrec = 12; },
         "Input Error: Location: Overview Header. Grid file does not contain 11 Subfile records."},
        // Here the sub-grid number is the position itself.
        {[](Ntv2Grid& g) { g.subGrids[0].gsCount = 120; },
         "Input Error: Location: Grid File 0, Sub File Header. Rows*Cols != # Records!"},
        {[](Ntv2Grid& g) { g.numFile = -1; },
         "Error in Grid File! Only 0 Grid files were found. There should have been -1."},
        // A third header where the file ends: a read error at header 2.
        {[](Ntv2Grid& g) { g.numFile = 3; },
         "Input Error: Location: Grid File 2, Sub File Header. "},
        // No nodes at all: no record size can be derived.
        {[](Ntv2Grid& g) {
             std::swap(g.subGrids[1].westLong, g.subGrids[1].eastLong);
             g.subGrids[1].westLong = g.subGrids[1].eastLong - 45;
             g.subGrids[1].gsCount = 0;
         },
         "Input Error: Location: Grid File 1, Sub File Header. Grid record mismatch"},
    };
    for (const auto& c : cases) {
        Ntv2Grid grid = nestedGrid();
        c.corrupt(grid);
        bool accepted = true;
        auto messages = messagesFor(ntv2Bytes(grid, Ntv2Layout::Ascii), &accepted);
        EXPECT_FALSE(accepted) << c.message;
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0], c.message);
    }
}

TEST(AsciiGridReader, FileEndingEarly) {
    EXPECT_EQ(messagesFor("").at(0), "Input Error: Location: Overview Header. ");
    std::string text = ntv2Bytes(nestedGrid(), Ntv2Layout::Ascii);
    EXPECT_EQ(messagesFor(text.substr(0, lineStart(text, 8))).at(0),
              "Input Error: Location: Overview Header. ");
    // Node lines missing at the end.
    std::string cut = text.substr(0, lineStart(text, 22 + 121 + 11 + 10));
    EXPECT_EQ(messagesFor(cut).at(0), "Input Error: Location: Grid File 1, Sub File Header. ");
    // Without the end line the file is still whole.
    bool accepted = false;
    EXPECT_TRUE(messagesFor(text.substr(0, text.rfind("END")), &accepted).empty());
    EXPECT_TRUE(accepted);
}

TEST(AsciiGridReader, NodeLines) {
    TempDir dir;
    std::string text = ntv2Bytes(smallGrid(), Ntv2Layout::Ascii);
    writeFileBytes(dir.file("g.asc"), text);
    auto file = GridFile::open(dir.file("g.asc"));
    FakePrompts prompts;
    grid::NodeValues node;
    ASSERT_TRUE(tesserant::test::readNodeShowing(
        false, *file, static_cast<std::int64_t>(lineStart(text, 22 + 5)), 0, 5, node, prompts));
    EXPECT_NEAR(node.latShift, testNode(1, 1).latShift, 1e-6);
    EXPECT_NEAR(node.longShift, testNode(1, 1).longShift, 1e-6);
    EXPECT_NEAR(node.latAccuracy, testNode(1, 1).latAccuracy, 1e-6);
    EXPECT_NEAR(node.longAccuracy, testNode(1, 1).longAccuracy, 1e-6);

    // Unreadable fields give 0.
    writeFileBytes(dir.file("bad.asc"), "  1.500000   abcdefg\n");
    ASSERT_TRUE(tesserant::test::readNodeShowing(false, *GridFile::open(dir.file("bad.asc")), 0, 0,
                                                 0, node, prompts));
    EXPECT_EQ(node.latShift, 1.5);
    EXPECT_EQ(node.longShift, 0);
    EXPECT_EQ(node.longAccuracy, 0);
    EXPECT_TRUE(prompts.events.empty());

    EXPECT_FALSE(tesserant::test::readNodeShowing(false, *file, file->size(), 2, 9, node, prompts));
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0],
              "Input Error: Location: Grid File 2, Sub File 9. Could not seek to record in grid "
              "file.");
    EXPECT_EQ(prompts.messages()[1], "Error getting grid shifts");
    EXPECT_EQ(prompts.events[1].icon, MessageIcon::Exclamation);
}

TEST(AsciiGridReader, WindowsLineEndsMeasureTheirRecords) {
    std::string text = ntv2Bytes(smallGrid(), Ntv2Layout::Ascii);
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    TempDir dir;
    writeFileBytes(dir.file("g.asc"), crlf);
    FakePrompts prompts;
    auto table = tesserant::test::readAsciiHeaders(*GridFile::open(dir.file("g.asc")), prompts);
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].nodeRecordSize, 42);
}

}  // namespace
}  // namespace tesserant::test

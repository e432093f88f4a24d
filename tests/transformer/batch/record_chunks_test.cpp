// SPDX-License-Identifier: MIT
// The table reader's chunks: cut only where a record ends, whatever quotes,
// line ends inside quotes, doubled quotes and quotes inside plain fields
// stand near the cut, and every record read back as it was written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "transformer/formats/delimited_text.h"
#include "transformer/formats/record_chunks.h"

namespace tesserant::test {
namespace {

using tesserant::formats::nextRecord;
using tesserant::formats::RecordChunks;
using tesserant::formats::RecordFields;

struct Field {
    std::string written;
    std::string read;
};

TEST(RecordChunksTest, ChunksEndWhereRecordsEndAndGiveBackEveryField) {
    const std::string longQuoted(300 * 1024, 'q');
    const std::vector<Field> kinds = {
        {"plain", "plain"},     {"\"a,b\"", "a,b"},     {"\"x\r\ny \"\"q\"\"\"", "x\r\ny \"q\""},
        {"5\" in", "5\" in"},   {"\"\"", ""},           {"\"\" tail", " tail"},
        {"\"q\"x\"z", "qx\"z"}, {"cr\rmid", "cr\rmid"}, {"\"\n\"", "\n"},
        {"\"\"\"\"", "\""},
    };
    std::string text;
    std::vector<std::vector<std::string>> expected;
    std::uint32_t seed = 99;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int row = 0; row < 60000; ++row) {
        std::vector<std::string> fields;
        const int count = 1 + static_cast<int>(next(4));
        for (int f = 0; f < count; ++f) {
            const Field& k = kinds[next(static_cast<std::uint32_t>(kinds.size()))];
            if (f) text += ',';
            text += k.written;
            fields.push_back(k.read);
        }
        // Now and then a record longer than a chunk.
        if (row % 20000 == 7) {
            text += ",\"" + longQuoted + "\n\"";
            fields.push_back(longQuoted + "\n");
        }
        text += row % 3 ? "\n" : "\r\n";
        expected.push_back(fields);
    }
    text += "last,\"unclosed\n";
    expected.push_back({"last", "unclosed\n"});

    std::istringstream in(text);
    RecordChunks chunks(in, true);
    chunks.setDelimiter(',');
    std::string chunk;
    RecordFields record;
    std::size_t row = 0;
    int chunkCount = 0;
    std::string joined;
    while (chunks.next(chunk)) {
        ++chunkCount;
        joined += chunk;
        std::size_t at = 0;
        while (nextRecord(chunk, at, ',', record)) {
            ASSERT_LT(row, expected.size());
            ASSERT_EQ(std::vector<std::string>(record.fields.begin(), record.fields.end()),
                      expected[row])
                << "row " << row;
            EXPECT_EQ(record.unclosedQuote, row + 1 == expected.size()) << "row " << row;
            ++row;
        }
    }
    EXPECT_EQ(row, expected.size());
    EXPECT_GT(chunkCount, 4);
    EXPECT_TRUE(joined == text);
    EXPECT_FALSE(chunks.failed());
}

TEST(RecordChunksTest, ByteOrderMarkFirstLineAndLines) {
    std::istringstream in(
        "\xEF\xBB\xBF"
        "a;b\r\n1;2\r\n");
    RecordChunks chunks(in, true);
    EXPECT_TRUE(chunks.hadByteOrderMark());
    EXPECT_EQ(chunks.firstLine(), "a;b");
    EXPECT_TRUE(chunks.crlf());
    std::string chunk;
    ASSERT_TRUE(chunks.next(chunk));
    EXPECT_EQ(chunk, "a;b\r\n1;2\r\n");
    EXPECT_FALSE(chunks.next(chunk));

    // Streams: lines, quotes mean nothing.
    std::istringstream stream("\"1 2\n3 4");
    RecordChunks lines(stream, false);
    ASSERT_TRUE(lines.next(chunk));
    EXPECT_EQ(chunk, "\"1 2\n");
    ASSERT_TRUE(lines.next(chunk));
    EXPECT_EQ(chunk, "3 4");
    EXPECT_FALSE(lines.next(chunk));

    // Typed at a terminal: a line a chunk, the last one without its end.
    std::istringstream typed("1 2\n\n3 4");
    RecordChunks oneByOne(typed, false);
    oneByOne.readLineByLine();
    std::vector<std::string> got;
    while (oneByOne.next(chunk)) got.push_back(chunk);
    EXPECT_EQ(got, (std::vector<std::string>{"1 2\n", "\n", "3 4"}));
}

}  // namespace
}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// tesserant-batch with tables no spreadsheet writes: fields longer than a
// cell holds, a quote never closed, NUL bytes, more columns than a sheet
// has. Each ends the run with a clear error and no output, on one thread
// or several; a table just inside the limits is read.
#include <gtest/gtest.h>

#include <string>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

const std::string kDemoGrid = ZT_SAMPLES_DIR "/grids/demo_se_australia.gsb";

std::string manyRows(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i) text += "P" + std::to_string(i) + ",-37.5,144.5,ok\n";
    return text;
}

std::string columns(int count) {
    std::string header = "lat,lon";
    for (int i = 2; i < count; ++i) header += ",c";
    return header;
}

TEST(HostileTables, TablesNoSpreadsheetWritesEndTheRunWithNoOutput) {
    const std::string rows = manyRows(50000);
    const struct {
        const char* what;
        std::string table;
        const char* errorText;
    } cases[] = {
        {"a field of 100,000 characters",
         "name,lat,lon,remark\n" + rows + "LONG,-37.5,144.5," + std::string(100000, 'x') + "\n",
         "line 50002, column 4: a field of 100000 characters, more than the 32767 a spreadsheet "
         "cell holds"},
        {"a header field of 100,000 characters",
         "lat,lon," + std::string(100000, 'h') + "\n-37.5,144.5,1\n",
         "line 1, column 3: a field of 100000 characters"},
        {"a quote not closed at the end",
         "name,lat,lon,remark\n" + rows + "\"unclosed,-37.5,144.5,x\n",
         "the quote opened in the record on line 50002 is never closed"},
        {"a quote not closed in the header", "\"lat,lon\n-37.5,144.5\n",
         "the quote opened in the record on line 1 is never closed"},
        {"NUL bytes in a row",
         "name,lat,lon,remark\n" + rows + std::string("P,-37.5,144.5,a\0b\n", 17),
         "line 50002 holds a NUL byte"},
        {"UTF-16 text", std::string("l\0a\0t\0,\0l\0o\0n\0\n\0", 16), "line 1 holds a NUL byte"},
        {"a million columns", columns(1000000) + "\n-37.5,144.5\n",
         "line 1 has 1000000 columns, more than the 16384 a spreadsheet holds"},
        {"a row of a million columns", "lat,lon\n" + rows + columns(1000000) + "\n",
         "line 50002 has 1000000 columns"},
    };
    for (const auto& c : cases) {
        for (const char* threads : {"1", "3"}) {
            test::TempDir dir;
            test::writeFileBytes(dir.file("in.csv"), c.table);
            ProgramResult r =
                runProgram(kBatchProgram, {"--grid", kDemoGrid, "--format", "table", "--threads",
                                           threads, dir.file("in.csv"), dir.file("out.csv")});
            ASSERT_TRUE(r.exited()) << c.what;
            EXPECT_EQ(r.exitStatus, 2) << c.what;
            EXPECT_NE(r.err.find(std::string("Error: ") + c.errorText), std::string::npos)
                << c.what << "\n"
                << r.err.substr(0, 500);
            EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"in.csv"})
                << c.what;
        }
    }
}

TEST(HostileTables, ATableJustInsideTheLimitsIsRead) {
    std::string table = columns(16384) + "\n-37.5,144.5";
    table += "," + std::string(32767, 'x');
    table += "\n";
    test::TempDir dir;
    test::writeFileBytes(dir.file("in.csv"), table);
    ProgramResult r = runProgram(kBatchProgram, {"--grid", kDemoGrid, "--format", "table", "-q",
                                                 dir.file("in.csv"), dir.file("out.csv")});
    EXPECT_EQ(r.exitStatus, 0) << r.err.substr(0, 500);
    const std::string out = test::readFileBytes(dir.file("out.csv"));
    EXPECT_NE(out.find("," + std::string(32767, 'x') + ",,"), std::string::npos);
}

}  // namespace
}  // namespace tesserant::robustness

// SPDX-License-Identifier: MIT
// zonark on hostile command input: nothing, binary bytes, a line of 100,000
// characters, no line end at the end, CRLF line ends, a folder as the output
// file. It ends normally and the results that could be worked out are in
// the output file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "program_run_helpers.h"
#include "tests/support/ntv2_writer.h"

namespace tesserant::robustness {
namespace {

// MGA 55 320000 5864000 to geographicals, every result printed to z.lst.
const char* const kConversion = "F z.lst\np\n1\n320000+5864000\n\n";
const char* const kLatitude = "37 21 11.7619  144 58 03.5622";

struct ZonarkRun {
    test::TempDir dir;
    ProgramResult result;
    std::string output;

    explicit ZonarkRun(const std::string& input) {
        result = runProgram(kZonarkProgram, {}, input, dir.path());
        output = test::readFileBytes(dir.file("z.lst"));
    }
};

void expectEndedNormally(const ProgramResult& result) {
    ASSERT_FALSE(result.timedOut);
    ASSERT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(ZonarkHostile, NoInputAndBinaryInputEndTheRun) {
    ZonarkRun empty("");
    expectEndedNormally(empty.result);

    std::mt19937 random(8);
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        char c = static_cast<char>(random() & 0xff);
        binary += c == '/' ? '_' : c;  // any file it names stays in its folder
    }
    ZonarkRun noise(binary);
    expectEndedNormally(noise.result);
    ZonarkRun after(std::string(kConversion) + binary);
    expectEndedNormally(after.result);
    EXPECT_NE(after.output.find(kLatitude), std::string::npos);
}

TEST(ZonarkHostile, LineEndsOfEveryKindGiveTheSameResults) {
    ZonarkRun plain(kConversion);
    expectEndedNormally(plain.result);
    EXPECT_NE(plain.output.find(kLatitude), std::string::npos) << plain.output;

    std::string crlf;
    for (const char* c = kConversion; *c; ++c)
        crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    ZonarkRun windows(crlf);
    expectEndedNormally(windows.result);
    EXPECT_EQ(windows.output, plain.output);

    ZonarkRun noEnd("F z.lst\np\n1\n320000+5864000");
    expectEndedNormally(noEnd.result);
    EXPECT_NE(noEnd.output.find(kLatitude), std::string::npos) << noEnd.output;
}

TEST(ZonarkHostile, HundredThousandCharacterLinesAreRefused) {
    const std::string huge(100000, '7');
    ZonarkRun run(huge + "\nF z.lst\np\n1\n" + huge + "\n320000+5864000\n" + huge + "+1\n\n");
    expectEndedNormally(run.result);
    EXPECT_NE(run.output.find(kLatitude), std::string::npos) << run.output;
}

TEST(ZonarkHostile, FolderAsTheOutputFileIsRefused) {
    test::TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0700);
    ProgramResult result =
        runProgram(kZonarkProgram, {}, "F folder\nz.lst\np\n1\n320000+5864000\n\n", dir.path());
    expectEndedNormally(result);
    EXPECT_NE(result.out.find("Cannot open file - folder"), std::string::npos);
    EXPECT_NE(test::readFileBytes(dir.file("z.lst")).find(kLatitude), std::string::npos);
}

}  // namespace
}  // namespace tesserant::robustness

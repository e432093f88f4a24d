// SPDX-License-Identifier: MIT
// tesserant-batch with corrupt and hostile grid files: every one gets its
// message and an exit status, never a crash or a hang, and points that can
// still be transformed are in the output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

using test::Ntv2Grid;
using test::Ntv2Layout;

// These are the exit statuses the tests expect: 1 when some points fail, as OUT outside the grid
// does, and 2 when the run is refused as a whole.
constexpr int kExitAllTransformed = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitCannotRun = 2;

// Each run gets its own temporary folder. After the program exits, the output and the log are read
// back from it for the checks.
struct GridRun {
    test::TempDir dir;
    ProgramResult result;
    std::string output;
    std::string log;

    // The default points are two inside the grid and one outside it.
    void run(const std::string& gridBytes, const std::string& points = csvPoints()) {
        test::writeFileBytes(dir.file("grid.gsb"), gridBytes);
        runWith(dir.file("grid.gsb"), points);
    }
    void runAscii(const std::string& gridText) {
        test::writeFileBytes(dir.file("grid.asc"), gridText);
        runWith(dir.file("grid.asc"));
    }
    // Both grid writers go through here, so every run uses the same input, log and output paths.
    void runWith(const std::string& gridPath, const std::string& points = csvPoints()) {
        test::writeFileBytes(dir.file("in.csv"), points);
        result = runBatch(dir, gridPath, dir.file("in.csv"));
        output = test::readFileBytes(dir.file("out.csv"));
        log = test::readFileBytes(dir.file("run.log"));
    }
};

// The grid is refused as a whole: message, exit status 2, no crash.
void expectGridRefused(const GridRun& run, const std::string& reason) {
    // A crash or a hang stops the test here, before the exit status is read.
    ASSERT_TRUE(run.result.exited())
        << "signal " << run.result.signal << " timed out " << run.result.timedOut;
    EXPECT_EQ(run.result.exitStatus, kExitCannotRun) << run.result.err;
    EXPECT_NE(run.result.err.find("cannot be used"), std::string::npos) << run.result.err;
    // Both the general refusal and the particular reason must appear in the error output.
    EXPECT_NE(run.result.err.find(reason), std::string::npos) << run.result.err;
}

// Byte offsets of values in the padded layout of a one sub-grid file: every
// record is 16 bytes, its value 8 bytes after its start.
constexpr std::size_t kOverviewRecords = 11;
// For example, overview record 2, NUM_FILE, has its value at 2 * 16 + 8 = 40.
std::size_t overviewValue(int record) {
    return static_cast<std::size_t>(record) * 16 + 8;
}
std::size_t subGridValue(int record) {
    // Sub-grid records follow the 11 overview records, so GS_COUNT, record 10, is at (11 + 10) *
    // 16 + 8 = 344.
    return (kOverviewRecords + static_cast<std::size_t>(record)) * 16 + 8;
}
// These are positions of records within the sub-grid header; GS_COUNT is its last, the eleventh.
enum SubGridRecord {
    SLat = 4,
    NLat = 5,
    ELong = 6,
    WLong = 7,
    LatInc = 8,
    LongInc = 9,
    GsCount = 10
};

// The sound grid with one value overwritten (so that the file is written
// as a hostile writer would, without the test's writer computing with it).
template <typename T>
std::string patched(std::size_t offset, T value) {
    std::string bytes = test::ntv2Bytes(victoriaGrid(), Ntv2Layout::Padded);
    // The raw bytes of value are copied in host order: an int32_t overwrites only the first four
    // of the eight value bytes, while a double overwrites all eight.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

// Cuts the file at the start of every overview and sub-grid header record
// (and in the middle of one).
void expectRefusedWhenTruncated(Ntv2Layout layout) {
    const bool padded = layout == Ntv2Layout::Padded;
    const std::string whole = test::ntv2Bytes(victoriaGrid(), layout);
    std::vector<std::size_t> cuts;
    std::size_t offset = 0;
    // Integer records: NUM_OREC, NUM_SREC, NUM_FILE in the overview, GS_COUNT last
    // in the sub-grid header.
    const int overviewInts = 3;
    // There are twenty-two header records, 11 overview and 11 sub-grid. Unpadded integer records
    // take 12 bytes, so the cuts run 0, 12, 24, 36, 52 and so on; padded they run 0, 16, 32 up to
    // 336. The cut at 0 is an empty file.
    for (int r = 0; r < 11 + 11; ++r) {
        cuts.push_back(offset);
        const bool isInt = r < overviewInts || r == 11 + 10;
        offset += (isInt && !padded) ? 12 : 16;
    }
    // Offset 20 falls inside the second record in both layouts.
    cuts.push_back(20);
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(std::string(padded ? "padded" : "unpadded") + " cut at " +
                     std::to_string(cut));
        GridRun run;
        run.run(whole.substr(0, cut));
        ASSERT_TRUE(run.result.exited());
        EXPECT_EQ(run.result.exitStatus, kExitCannotRun) << run.result.err;
        EXPECT_NE(run.result.err.find("cannot be used"), std::string::npos) << run.result.err;
        // A refused grid writes no point line.
        EXPECT_EQ(outputPointLines(run.output).size(), 0u);
    }
}

TEST(HostileGrid, PaddedGridTruncatedAtEveryHeaderRecordIsRefused) {
    expectRefusedWhenTruncated(Ntv2Layout::Padded);
}

TEST(HostileGrid, UnpaddedGridTruncatedAtEveryHeaderRecordIsRefused) {
    expectRefusedWhenTruncated(Ntv2Layout::Unpadded);
}

TEST(HostileGrid, TruncatedInTheNodesIsRefusedWhenOpened) {
    // The headers are whole; the node records stop half way. Such a grid
    // would fail every point whose cell is missing: it is refused at once,
    // with the read error at its sub-grid, and no point is written.
    const std::string whole = test::ntv2Bytes(victoriaGrid(), Ntv2Layout::Padded);
    // The two headers take 352 bytes. The grid has 5 by 5 = 25 nodes, 15 minutes apart over a
    // degree, so 24 nodes is one short.
    const std::size_t headers = 11 * 16 + 11 * 16;
    for (std::size_t nodes : {std::size_t{0}, std::size_t{12}, std::size_t{24}}) {
        SCOPED_TRACE(nodes);
        GridRun run;
        run.run(whole.substr(0, headers + nodes * 16));
        ASSERT_TRUE(run.result.exited());
        EXPECT_EQ(run.result.exitStatus, kExitCannotRun) << run.result.err;
        // The whole line is matched, trailing space and line end included.
        EXPECT_NE(run.result.err.find("Input Error: Location: Grid File 0, Sub File Header. \n"),
                  std::string::npos)
            << run.result.err;
        EXPECT_EQ(outputPointLines(run.output).size(), 0u);
    }
    // The whole grid is accepted.
    GridRun run;
    run.run(whole);
    // The status is 1, not 0, because OUT lies outside the grid.
    EXPECT_EQ(run.result.exitStatus, kExitSomeFailed) << run.result.err;
}

TEST(HostileGrid, ZeroBytesAndFolderAreRefused) {
    GridRun empty;
    empty.run("");
    ASSERT_TRUE(empty.result.exited());
    EXPECT_EQ(empty.result.exitStatus, kExitCannotRun);

    GridRun folder;
    ::mkdir(folder.dir.file("grid.gsb").c_str(), 0700);
    folder.runWith(folder.dir.file("grid.gsb"));
    ASSERT_TRUE(folder.result.exited());
    EXPECT_EQ(folder.result.exitStatus, kExitCannotRun) << folder.result.err;
    EXPECT_FALSE(folder.result.err.empty());
}

TEST(HostileGrid, CountsThatWouldOverflowAreRefused) {
    // 2147483647 is far above either limit.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // NUM_FILE is overview record 2, and 1001 is one over the sub-file limit; a negative count is
    // reported with its own value. A GS_COUNT of 24 or -25 disagrees with the 25 nodes.
    const Case cases[] = {
        {"NUM_FILE huge", patched(overviewValue(2), big), "more than 1000 sub files"},
        {"NUM_FILE 1001", patched(overviewValue(2), std::int32_t{1001}),
         "more than 1000 sub files"},
        {"NUM_FILE negative", patched(overviewValue(2), std::int32_t{-5}),
         "Only 0 Grid files were found. There should have been -5."},
        {"GS_COUNT huge", patched(subGridValue(GsCount), big), "more than 100,000,000 points"},
        {"GS_COUNT negative", patched(subGridValue(GsCount), std::int32_t{-25}),
         "Rows*Cols != # Records!"},
        {"GS_COUNT wrong", patched(subGridValue(GsCount), std::int32_t{24}),
         "Rows*Cols != # Records!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridRun run;
        run.run(c.bytes);
        expectGridRefused(run, c.reason);
    }
}

TEST(HostileGrid, IncrementsAndLimitsThatBreakTheNodeCountsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int record;
        double value;
    };
    // GS_COUNT stays at the sound 25, which rows * columns cannot match (or
    // cannot even be computed for).
    const Case cases[] = {
        {"zero latitude increment", LatInc, 0.0},
        {"zero longitude increment", LongInc, 0.0},
        {"negative increment", LatInc, -900.0},
        {"tiny increment", LongInc, 1e-300},
        {"increment making rows * columns overflow", LatInc, 3600.0 / 3e9},
        {"NaN increment", LongInc, nan},
        {"infinite increment", LatInc, inf},
        {"NaN south limit", SLat, nan},
        {"infinite north limit", NLat, inf},
        {"infinite west limit", WLong, -inf},
        {"NaN east limit", ELong, nan},
        {"huge span", NLat, 1e300},
    };
    // The increment 3600 / 3e9 seconds gives 3600 / (3600 / 3e9) = 3e9 rows, beyond the 2147483647
    // an int32_t holds. A north limit of 1e300 gives a span of about 1e297 rows of 900 seconds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridRun run;
        run.run(patched(subGridValue(c.record), c.value));
        expectGridRefused(run, "Rows*Cols != # Records!");
    }
}

TEST(HostileGrid, LoopingParentChainLeavesItsPointsOutside) {
    Ntv2Grid grid = victoriaGrid();
    // VIC and INNER name each other as parents, so the chain between them loops.
    grid.subGrids[0].parent = "INNER";
    // INNER covers 37.75 S to 37.25 S and 144.25 E to 144.75 E at 450 seconds, so IN1 at 37.5 S
    // 144.5 E lies in both sub-grids.
    grid.subGrids.push_back(test::makeSubGrid("INNER", "VIC", -37.75 * 3600, -37.25 * 3600,
                                              -144.75 * 3600, -144.25 * 3600, 450));
    GridRun run;
    run.run(test::ntv2Bytes(grid, Ntv2Layout::Padded));
    ASSERT_TRUE(run.result.exited()) << run.result.signal;
    EXPECT_EQ(run.result.exitStatus, kExitSomeFailed) << run.result.err;
    // The loop must end with IN1 reported outside all grid files rather than hanging, and no point
    // is written.
    EXPECT_NE(run.log.find("IN1 is outside all grid files."), std::string::npos) << run.log;
    EXPECT_TRUE(outputPointLines(run.output).empty());
}

TEST(HostileGrid, PointsOnNodesWithoutFiniteShiftsFail) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Ntv2Grid grid = victoriaGrid();
    // Rows count from the south (38 S), columns from the east (145 E), 15'
    // apart.
    grid.subGrids[0].node = [nan, inf](int row, int column) {
        test::Ntv2Node n = test::testNode(row, column);
        if (row == 1 && column == 1) n.latShift = nan;
        if (row == 2 && column == 3) n.longShift = -inf;
        if (row == 3) n.latAccuracy = nan;
        return n;
    };
    const std::string points = csvHeader() + csvPoint("NAN", -37.6, 144.6) +
                               csvPoint("INF", -37.4, 144.1) + csvPoint("GOOD", -37.9, 144.1) +
                               csvPoint("ACC", -37.1, 144.1);
    // Every output type must handle the failed points alike.
    for (const char* outputType : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(outputType);
        GridRun run;
        test::writeNtv2(run.dir.file("grid.gsb"), grid, Ntv2Layout::Padded);
        test::writeFileBytes(run.dir.file("in.csv"), points);
        run.result = runProgram(
            kBatchProgram,
            {"--grid", run.dir.file("grid.gsb"), "--input-type", "2", "--output-type", outputType,
             "--log", run.dir.file("run.log"), run.dir.file("in.csv"), run.dir.file("out.csv")});
        ASSERT_TRUE(run.result.exited()) << run.result.signal << run.result.err;
        EXPECT_EQ(run.result.exitStatus, kExitSomeFailed);
        const std::vector<std::string> lines =
            outputPointLines(test::readFileBytes(run.dir.file("out.csv")));
        ASSERT_EQ(lines.size(), 2u);
        // rfind from position 0 tests that the line starts with the name, so GOOD and ACC must be
        // written in input order.
        EXPECT_EQ(lines[0].rfind("GOOD", 0), 0u);
        EXPECT_EQ(lines[1].rfind("ACC", 0), 0u);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_NE(lines[1].find("***"), std::string::npos) << lines[1];  // accuracy unknown
        EXPECT_NE(
            test::readFileBytes(run.dir.file("run.log")).find("Interpolation function failed."),
            std::string::npos);
    }
}

TEST(HostileGrid, ShiftsFarOffTheEarthGiveNoMapGridCoordinates) {
    // A float shift of 3e38 seconds is finite, but the position it gives
    // lies in no map grid zone.
    Ntv2Grid grid = victoriaGrid();
    grid.subGrids[0].node = [](int row, int column) {
        test::Ntv2Node n = test::testNode(row, column);
        // Rows 0 and 1 lie from 38 S to 37.75 S, so FAR at 37.9 S gets the huge shift and GOOD at
        // 37.1 S does not.
        if (row <= 1) n.longShift = 3e38f;
        return n;
    };
    GridRun run;
    test::writeNtv2(run.dir.file("grid.gsb"), grid, Ntv2Layout::Padded);
    test::writeFileBytes(run.dir.file("in.csv"), csvHeader() + csvPoint("FAR", -37.9, 144.1) +
                                                     csvPoint("GOOD", -37.1, 144.1));
    run.result = runProgram(
        kBatchProgram, {"--grid", run.dir.file("grid.gsb"), "--input-type", "2", "--output-type",
                        "0", run.dir.file("in.csv"), run.dir.file("out.csv")});
    ASSERT_TRUE(run.result.exited()) << run.result.signal << run.result.err;
    const std::vector<std::string> lines =
        outputPointLines(test::readFileBytes(run.dir.file("out.csv")));
    ASSERT_EQ(lines.size(), 2u);
    // FAR still has a line, marked as an error, rather than being dropped.
    EXPECT_NE(lines[0].find("* error *"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].find("* error *"), std::string::npos) << lines[1];
}

TEST(HostileGrid, AsciiGridLineEndsOfEveryKindGiveTheSameResults) {
    const std::string text = test::ntv2Bytes(victoriaGrid(), Ntv2Layout::Ascii);
    std::string crlf;
    // Each line end becomes CR LF.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    GridRun plain, windows, noEnd;
    plain.runAscii(text);
    windows.runAscii(crlf);
    // The text is cut by its last character, so the last line has no end.
    noEnd.runAscii(text.substr(0, text.size() - 1));
    for (const GridRun* run : {&plain, &windows, &noEnd}) {
        ASSERT_TRUE(run->result.exited());
        EXPECT_EQ(run->result.exitStatus, kExitSomeFailed) << run->result.err;  // OUT is outside
        EXPECT_EQ(outputPointLines(run->output).size(), 2u);
        // All three must give the same point lines as the plain file.
        EXPECT_EQ(outputPointLines(run->output), outputPointLines(plain.output));
    }
}

TEST(HostileGrid, AsciiGridCutAtEveryHeaderLineOrWithAHugeLineIsRefused) {
    const std::string text = test::ntv2Bytes(victoriaGrid(), Ntv2Layout::Ascii);
    std::vector<std::string> files;
    std::size_t start = 0;
    // These are files of the first 0 to 21 lines; the first is empty, and start moves past each
    // line end in turn.
    for (int line = 0; line < 22; ++line) {
        files.push_back(text.substr(0, start));
        start = text.find('\n', start) + 1;
    }
    // A sub-grid name line of 100,000 characters.
    const std::size_t name = text.find("SUB_NAME");
    // The name line keeps its line end; only its content is replaced.
    files.push_back(text.substr(0, name) + "SUB_NAME" + std::string(100000, 'N') +
                    text.substr(text.find('\n', name)));
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        GridRun run;
        run.runAscii(files[i]);
        ASSERT_TRUE(run.result.exited());
        EXPECT_EQ(run.result.exitStatus, kExitCannotRun) << run.result.err;
        EXPECT_NE(run.result.err.find("cannot be used"), std::string::npos) << run.result.err;
    }
}

TEST(HostileGrid, NumOrecOfOtherCountsIsRefused) {
    GridRun run;
    // NUM_OREC is set to INT32_MIN instead of 11.
    run.run(patched(overviewValue(0), std::numeric_limits<std::int32_t>::min()));
    expectGridRefused(run, "Grid file does not contain 11 Overview records.");
}

}  // namespace
}  // namespace tesserant::robustness

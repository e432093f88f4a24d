// Whole-program tests of tesserant-batch on small grids and point files.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "common/text_format.h"
#include "tests/support/ntv2_writer.h"
#include "tests/transformer/batch/batch_helpers.h"
#include "transformer/convert/angles.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"
#include "transformer/workflow/coordinate_pair.h"
#include "transformer/workflow/point_file_format.h"
#include "transformer/workflow/transform_point.h"

namespace tesserant::test {
namespace {

// Parent from 34 to 39 S and 140 to 150 E at 30'; a child from 37 to 38 S
// and 144 to 145 E at 15' whose accuracies are unknown.
zt::test::Ntv2Grid fixtureGrid() {
    zt::test::Ntv2Grid grid;
    grid.subGrids.push_back(zt::test::makeSubGrid("VICTORIA", "NONE", -39 * 3600.0, -34 * 3600.0,
                                                  -150 * 3600.0, -140 * 3600.0, 1800));
    auto child = zt::test::makeSubGrid("CHILD", "VICTORIA", -38 * 3600.0, -37 * 3600.0,
                                       -145 * 3600.0, -144 * 3600.0, 900);
    child.node = [](int row, int column) {
        zt::test::Ntv2Node n = zt::test::testNode(row, column);
        n.latAccuracy = n.longAccuracy = -1;
        return n;
    };
    grid.subGrids.push_back(child);
    return grid;
}

class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid = dir.file("vic.gsb");
        ASSERT_TRUE(zt::test::writeNtv2(grid, fixtureGrid(), zt::test::Ntv2Layout::Padded));
    }
    std::string file(const std::string& name, const std::string& text) {
        EXPECT_TRUE(zt::test::writeFileBytes(dir.file(name), text));
        return dir.file(name);
    }
    zt::test::TempDir dir;
    std::string grid;
};

// ---- Every coordinate type, both layouts, both directions ----

PointRecord degrees(double lat, double lon) {
    PointRecord p;
    p.first = degreesToRadians(lat);
    p.second = degreesToRadians(lon);
    p.kind = kKindGeographic;
    return p;
}

// A point line in the layout's columns, coordinates in the type.
std::string pointLine(const TransformContext& c, int format, int type, bool onGda94,
                      const std::string& name, PointRecord p) {
    std::string sep = format == kFormatDat ? " " : ",";
    std::string line = zt::format("%-10s", name.c_str()) + sep;
    writeCoordinatePair(line, c, type, onGda94, sep, p);
    line += zt::format("%8.3f", 100.0) + sep;
    line += (type == kCoordProjection ? zt::format("%2d", p.zone) : std::string("  ")) + sep;
    line += std::string(onGda94 ? "G94" : "AGD") + sep + "sample";
    return line;
}

// The point lines of an output file (after the second ">>>" and its empty line).
std::vector<std::string> pointLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    int markers = 0;
    bool skipEmpty = false;
    while (std::getline(in, line)) {
        if (markers == 2 && !(skipEmpty && line.empty())) lines.push_back(line);
        skipEmpty = false;
        if (line == ">>>") {
            ++markers;
            skipEmpty = true;
        }
    }
    return lines;
}

TEST_F(BatchTest, EveryTypeInAndOutInBothLayoutsAndDirections) {
    // The expected points come from the library's transformation of the
    // exact points; the program reads them from text and writes them as
    // text, so each must come back within what the texts carry (2e-4", the
    // millimetres of map grid text taken twice through the projection).
    TransformContext lib;
    zt::platform::FakePrompts prompts;
    zt::platform::MemoryLog log(prompts);
    ASSERT_TRUE(loadGridHandles(grid, lib.grid));
    lib.inputMode = kInputModePointFile;
    const std::vector<PointRecord> points = {degrees(-35.123456, 141.654321),
                                             degrees(-36.987654, 146.5),
                                             degrees(-37.75, 144.25)};  // in the child
    const double tolerance = 2e-4 * kArcSecondsToRadians;
    int runs = 0;
    for (int format : {kFormatDat, kFormatCsv}) {
        for (int direction : {kToGda94, kToAgd}) {
            std::vector<PointRecord> expected;
            for (const PointRecord& p : points) {
                lib.inputPoint = p;
                TransformServices services{prompts, log};
                ASSERT_TRUE(transformPoint(lib, direction, "", "", services));
                expected.push_back(lib.outputPoint);
            }
            for (int inType = 0; inType <= 3; ++inType) {
                for (int outType = 0; outType <= 3; ++outType) {
                    SCOPED_TRACE(zt::format("format %d direction %d types %d -> %d", format,
                                            direction, inType, outType));
                    std::string input = "Combination\n\n";
                    for (size_t i = 0; i < points.size(); ++i) {
                        input += pointLine(lib, format, inType, direction == kToAgd,
                                           zt::format("P%zu", i), points[i]) +
                                 "\n";
                    }
                    ProgramRun run = runBatchProgram(
                        {"--grid", grid, "--to", direction == kToGda94 ? "gda94" : "agd",
                         "--format", format == kFormatDat ? "dat" : "csv", "--input-type",
                         std::to_string(inType), "--output-type", std::to_string(outType), "-",
                         "-"},
                        input);
                    ++runs;
                    ASSERT_EQ(run.status, 0) << run.err;
                    EXPECT_EQ(run.err, "3 points were successfully transformed. \n");
                    std::vector<std::string> lines = pointLines(run.out);
                    ASSERT_EQ(lines.size(), points.size()) << run.out;
                    for (size_t i = 0; i < points.size(); ++i) {
                        // What the line says, read on the output datum.
                        TransformContext back;
                        PointLineText text;
                        bool ok = format == kFormatDat
                                      ? parseDatLine(lines[i], outType, -direction, back, text)
                                      : parseCsvLine(lines[i], outType, -direction, back, text);
                        ASSERT_TRUE(ok) << lines[i] << " " << text.message;
                        EXPECT_EQ(text.name.substr(0, 2), zt::format("P%zu", i));
                        EXPECT_NE(lines[i].find(direction == kToGda94 ? "G94" : "AGD"),
                                  std::string::npos);
                        EXPECT_NEAR(back.inputPoint.first, expected[i].first, tolerance)
                            << lines[i];
                        EXPECT_NEAR(back.inputPoint.second, expected[i].second, tolerance)
                            << lines[i];
                    }
                }
            }
        }
    }
    EXPECT_EQ(runs, 64);
}

}  // namespace
}  // namespace tesserant::test

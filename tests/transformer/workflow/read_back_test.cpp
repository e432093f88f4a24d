// SPDX-License-Identifier: MIT
// Every line the output writer produces, in both layouts and all four
// coordinate types, reads back as a point that the writer puts into the
// same columns again: the strict readers refuse nothing that the program
// writes itself, and read it as the printed values.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "common/text_format.h"
#include "tests/transformer/workflow/workflow_helpers.h"
#include "transformer/convert/angles.h"
#include "transformer/workflow/point_file_format.h"
#include "transformer/workflow/point_file_run.h"

namespace tesserant::test {
namespace {

struct Written {
    PointRecord point;  // geographic output point
    double height;
    std::string name;
};

// Writes the points as a run's output lines (datum label by the direction).
std::vector<std::string> writeLines(const std::vector<Written>& points, int format, int type,
                                    int direction, bool accuracy) {
    TransformContext c;
    Services s;
    std::ostringstream out;
    PointFileRun run(c, s.prompts, s.log);
    run.inputFormat = format;
    run.outputCoordType = type;
    run.showAccuracy = accuracy;
    run.usePointOutputStream(out, "memory");
    for (const Written& w : points) {
        c.lastDirection = direction;
        c.inputPoint = w.point;
        c.inputPoint.height = w.height;
        c.outputPoint = w.point;
        c.latAccuracy = c.longAccuracy = c.eastAccuracy = c.northAccuracy = 0.125;
        run.writePointFileResult(tesserant::grid::ShiftOk, w.name, "Written by the run");
    }
    run.closePointFiles();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line up to and including its datum label: what a point is read from.
std::string pointColumns(const std::string& line) {
    size_t label = line.find(" G94 ");
    if (label == std::string::npos) label = line.find(",G94,");
    if (label == std::string::npos) label = line.find(" AGD ");
    if (label == std::string::npos) label = line.find(",AGD,");
    return label == std::string::npos ? line : line.substr(0, label + 4);
}

TEST(ReadBack, EveryLayoutAndTypeTheWriterProducesReadsAsWritten) {
    // Inland, a minute's edge, both sides of Greenwich and of the equator
    // within a degree (the writers' "-0" forms), near 180 degrees.
    const double places[][2] = {
        {-37.812345678, 144.961234567},
        {-35.9999999999, 149.0000000001},
        {-0.5, -0.5},
        {-0.0001, 0.0001},
        {-12.25, -0.75},
        {-10.25, 179.75},
        {-43.123456789, 113.000002777},
        {-28.016666666, 153.55},
    };
    int lines = 0;
    for (int format : {kFormatDat, kFormatCsv}) {
        for (int type : {kCoordProjection, kCoordDms, kCoordDecimal, kCoordPacked}) {
            for (int direction : {kToGda94, kToAgd}) {
                std::vector<Written> points;
                int n = 0;
                for (const auto& place : places) {
                    Written w{geographicDegrees(place[0], place[1]),
                              n % 2 ? kNoHeight : -12.5 + 101.125 * n, common::format("PT %d", n)};
                    points.push_back(w);
                    ++n;
                }
                for (bool accuracy : {true, false}) {
                    std::vector<std::string> first =
                        writeLines(points, format, type, direction, accuracy);
                    ASSERT_EQ(first.size(), points.size());
                    // Output on GDA94 is read back as input on GDA94.
                    const int readDirection = -direction;
                    std::vector<Written> readBack;
                    for (size_t i = 0; i < first.size(); ++i) {
                        TransformContext c;
                        PointLineText text;
                        bool ok = format == kFormatDat
                                      ? parseDatLine(first[i], type, readDirection, c, text)
                                      : parseCsvLine(first[i], type, readDirection, c, text);
                        ASSERT_TRUE(ok) << first[i] << ": " << text.message;
                        EXPECT_EQ(c.inputPoint.height, points[i].height) << first[i];
                        readBack.push_back({c.inputPoint, c.inputPoint.height, text.name});
                        ++lines;
                    }
                    std::vector<std::string> second =
                        writeLines(readBack, format, type, direction, accuracy);
                    for (size_t i = 0; i < first.size(); ++i) {
                        EXPECT_EQ(pointColumns(second[i]), pointColumns(first[i]))
                            << "format " << format << " type " << type;
                    }
                }
            }
        }
    }
    EXPECT_EQ(lines, 2 * 4 * 2 * 2 * 8);
}

TEST(ReadBack, TheSamplePointFilesReadWhole) {
    struct Sample {
        const char* path;
        int format;
        int type;
    } samples[] = {
        {ZT_SAMPLES_DIR "/points/victoria_agd66.dat", kFormatDat, kCoordDms},
        {ZT_SAMPLES_DIR "/points/victoria_amg66.csv", kFormatCsv, kCoordProjection},
    };
    for (const Sample& sample : samples) {
        std::istringstream in(tesserant::test::readFileBytes(sample.path));
        PointLineReader reader(in);
        std::string header, message, line;
        ASSERT_GT(readPointFileHeader(reader, header, message), 0) << sample.path;
        int points = 0;
        while (reader.readLine(line)) {
            TransformContext c;
            PointLineText text;
            bool ok = sample.format == kFormatDat
                          ? parseDatLine(line, sample.type, kToGda94, c, text)
                          : parseCsvLine(line, sample.type, kToGda94, c, text);
            EXPECT_TRUE(ok) << line << ": " << text.message;
            ++points;
        }
        EXPECT_GT(points, 3) << sample.path;
    }
}

}  // namespace
}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
// The point-file header and the DAT and CSV line readers. The first byte
// chooses the layout (bit 0), the coordinate type (bits 1-2) and the
// direction (bit 3); the rest is the file. Each line is also read as a
// single coordinate field of every type, and as a number by the strict
// reader, whose every accepted text must be one that strtod reads whole to
// the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "transformer/workflow/coordinate_text.h"
#include "transformer/workflow/point_file_format.h"

namespace {

void checkStrictNumber(const std::string& text) {
    double value = 0;
    if (!tesserant::readDecimalText(text, value)) return;
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string number = text.substr(first, last - first + 1);
    char* end = nullptr;
    const double expected = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || expected != value || !std::isfinite(value)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int format = data[0] & 1 ? tesserant::kFormatCsv : tesserant::kFormatDat;
    const int coordType = (data[0] >> 1) & 3;
    const int direction = data[0] & 8 ? tesserant::kToAgd : tesserant::kToGda94;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::istringstream in(bytes);
    tesserant::PointLineReader reader(in);
    std::string header;
    std::string message;
    tesserant::readPointFileHeader(reader, header, message);

    tesserant::TransformContext context;
    for (int lines = 0; lines < 10000 && !reader.atEnd(); ++lines) {
        tesserant::PointLineText text;
        if (format == tesserant::kFormatDat) {
            tesserant::readDatPoint(reader, coordType, direction, context, text);
        } else if (!tesserant::readCsvPoint(reader, coordType, direction, context, text) &&
                   text.message.empty()) {
            break;
        }
    }

    std::istringstream again(bytes);
    tesserant::PointLineReader fields(again);
    std::string line;
    for (int lines = 0; lines < 1000 && fields.readLine(line); ++lines) {
        for (int type = 0; type < 4; ++type) {
            double value = 0;
            tesserant::parseCoordinateField(line, type, value);
        }
        checkStrictNumber(line);
    }
    return 0;
}

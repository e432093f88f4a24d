// SPDX-License-Identifier: MIT
// Point file readers. A line is always taken whole: the DAT columns are cut
// from the first 119 characters of a physical line, and the CSV fields from
// the commas of one physical line (a missing field reads as empty), so that
// every input line gives one point or one refusal.
#include "transformer/workflow/point_file_format.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "transformer/convert/angles.h"
#include "transformer/convert/map_grid.h"
#include "transformer/workflow/fixed_text.h"

namespace tesserant {

bool PointLineReader::readLine(std::string& line) {
    line.clear();
    if (!in_.good()) return false;
    char buffer[kMaxKeptLineLength + 1];
    in_.getline(buffer, sizeof buffer);
    std::streamsize count = in_.gcount();
    if (in_.bad() || count == 0) return false;  // the end of the input
    std::size_t kept = static_cast<std::size_t>(count);
    if (!in_.fail() && !in_.eof()) {
        --kept;  // the line end was taken too
    } else if (in_.fail() && !in_.eof()) {
        // The rest of a line too long to keep.
        in_.clear();
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    line.assign(buffer, kept);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool PointLineReader::atEnd() {
    if (!in_.good()) return true;
    return in_.peek() == std::char_traits<char>::eof();
}

int readPointFileHeader(PointLineReader& reader, std::string& headerText, std::string& message) {
    headerText.clear();
    message.clear();
    int lines = 0;
    std::string line;
    while (reader.readLine(line)) {
        ++lines;
        if (line.empty()) return lines;
        headerText += line;
        headerText += '\n';
    }
    message =
        "End of file encountered while reading input file header. Input file may be empty or "
        "there may not be a blank line after the file header.\n";
    return -1;
}

namespace {

std::string trimBlanks(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// atoi and atof: the leading number, 0 when there is none.
int leadingInt(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

double leadingDouble(const std::string& s) {
    return leadingNumber(s.c_str());
}

std::string columns(const std::string& line, size_t first, size_t count) {
    if (line.size() < first) return "";
    return line.substr(first - 1, count);
}

// Map grid input to geographic coordinates on the input datum.
bool mapGridToGeographic(TransformContext& c, int direction) {
    if (direction != kToGda94 && direction != kToAgd) return false;
    PointRecord geographic;
    if (!gridToGeographic(c.ellipsoid(direction == kToAgd), c.utm, c.inputPoint, geographic)) {
        return false;
    }
    c.inputPoint.first = geographic.first;
    c.inputPoint.second = geographic.second;
    c.inputPoint.kind = kKindGeographic;
    return true;
}

}  // namespace

bool parseCoordinateField(const std::string& text, int coordType, double& value) {
    switch (coordType) {
        case kCoordProjection:
            return scanNumber(text.c_str(), value);  // sscanf "%lf"
        case kCoordDms: {
            int d = 0, m = 0;
            double s = 0;
            if (std::sscanf(text.c_str(), "%d %d %lf", &d, &m, &s) != 3) return false;
            value = dmsToRadians(d, m, s);
            return true;
        }
        case kCoordDecimal: {
            double degrees = 0;
            if (!scanNumber(text.c_str(), degrees)) return false;  // sscanf "%lf"
            value = degreesToRadians(degrees);
            return true;
        }
        case kCoordPacked:
            return packedTextToRadians(text, value);
        default:
            return false;
    }
}

bool readDatPoint(PointLineReader& reader, int coordType, int direction, TransformContext& context,
                  PointLineText& text) {
    text = PointLineText{};
    std::string line;
    if (!reader.readLine(line)) line.clear();
    return parseDatLine(line, coordType, direction, context, text);
}

bool parseDatLine(const std::string& wholeLine, int coordType, int direction, TransformContext& c,
                  PointLineText& text) {
    text = PointLineText{};
    // Columns beyond the 119th are never read.
    const std::string line = wholeLine.substr(0, kMaxLineLength);
    if (line.empty()) {
        text.message = "Line is blank";
        return false;
    }
    if (line.size() < 30) {
        text.message = "Input line too short to contain coordinates";
        return false;
    }
    text.name = columns(line, 1, 10);
    text.description = columns(line, 60, 25);

    PointRecord& p = c.inputPoint;
    const bool geographic = coordType != kCoordProjection;
    if (!parseCoordinateField(columns(line, 12, 16), coordType, p.first)) {
        text.message = "Invalid Easting/Latitude";
        return false;
    }
    // Latitudes in DAT files are always south.
    if (geographic && p.first > 0.0) p.first = -p.first;
    if (!parseCoordinateField(columns(line, 28, 16), coordType, p.second)) {
        text.message = "Invalid Northing/Longitude";
        return false;
    }
    std::string height = trimBlanks(columns(line, 44, 9));
    p.height = height.empty() ? kNoHeight : leadingDouble(height);
    std::string zone = trimBlanks(columns(line, 53, 3));
    p.zone = zone.empty() ? -1 : leadingInt(zone);

    if (geographic) {
        p.kind = kKindGeographic;
        return true;
    }
    if (p.zone == -1) {
        text.message = "Invalid AMG/MGA zone";
        return false;
    }
    p.kind = kKindMapGrid;
    if (!mapGridToGeographic(c, direction)) {
        text.message = "Error converting to geographic coordinates";
        return false;
    }
    return true;
}

bool readCsvPoint(PointLineReader& reader, int coordType, int direction, TransformContext& context,
                  PointLineText& text) {
    text = PointLineText{};
    std::string line;
    if (!reader.readLine(line)) return false;  // end of the file, no message
    return parseCsvLine(line, coordType, direction, context, text);
}

namespace {

// The fields of one CSV line, taken in order; past the last comma every
// field reads as empty.
class CsvFields {
  public:
    explicit CsvFields(const std::string& line) : line_(line) {}

    // The text up to the next comma (or the line end). False when it is
    // kMaxCsvFieldLength characters or longer: such a field is not CSV.
    bool next(std::string& field) {
        if (pos_ > line_.size()) {
            field.clear();
            return true;
        }
        size_t comma = line_.find(',', pos_);
        size_t end = comma == std::string::npos ? line_.size() : comma;
        field.assign(line_, pos_, end - pos_);
        pos_ = end + 1;
        return field.size() < kMaxCsvFieldLength;
    }

    // Everything not yet taken.
    std::string rest() const { return pos_ > line_.size() ? "" : line_.substr(pos_); }

  private:
    const std::string& line_;
    size_t pos_ = 0;
};

// One coordinate by the CSV value rule: an empty field fails.
bool csvValue(CsvFields& fields, int coordType, double& value) {
    std::string field;
    if (!fields.next(field) || field.empty()) return false;
    switch (coordType) {
        case kCoordProjection:
            value = leadingDouble(field);
            return true;
        case kCoordDecimal:
            value = degreesToRadians(leadingDouble(field));
            return true;
        case kCoordPacked:
            return packedTextToRadians(field, value);
        case kCoordDms: {
            int degrees = leadingInt(field);
            std::string minutes, seconds;
            if (!fields.next(minutes) || minutes.empty()) return false;
            if (!fields.next(seconds) || seconds.empty()) return false;
            value = dmsToRadians(degrees, leadingInt(minutes), leadingDouble(seconds));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool parseCsvLine(const std::string& line, int coordType, int direction, TransformContext& c,
                  PointLineText& text) {
    text = PointLineText{};
    CsvFields fields(line);
    // A line with no comma, or none among its first 29 characters.
    if (line.find(',') == std::string::npos || !fields.next(text.name)) {
        text.name = line.substr(0, kMaxCsvFieldLength);
        text.message = "Line is not in CSV format.";
        return false;
    }
    PointRecord& p = c.inputPoint;
    if (!csvValue(fields, coordType, p.first)) {
        text.message = "Invalid Easting/Latitude";
        return false;
    }
    if (!csvValue(fields, coordType, p.second)) {
        text.message = "Invalid Northing/Longitude";
        return false;
    }
    std::string height, zone, ignored;
    if (!fields.next(height) || !fields.next(zone)) {
        text.message = "Line is not in CSV format.";
        return false;
    }
    // Blank fields are empty: the output of a run writes blanks where there
    // is no height or zone, and a blank zone must not read as zone 0.
    height = trimBlanks(height);
    zone = trimBlanks(zone);
    p.height = height.empty() ? kNoHeight : leadingDouble(height);
    p.zone = zone.empty() ? -1 : leadingInt(zone);
    if (coordType == kCoordProjection) {
        if (p.zone == -1) {
            text.message = "Invalid AMG/MGA zone";
            return false;
        }
        p.kind = kKindMapGrid;
        if (!mapGridToGeographic(c, direction)) {
            text.message = "Error converting to geographic coordinates";
            return false;
        }
    } else {
        p.kind = kKindGeographic;
    }
    if (!fields.next(ignored)) {
        text.message = "Line is not in CSV format.";
        return false;
    }
    text.description = fields.rest();
    if (text.description.size() >= kMaxLineLength) {
        text.description.resize(kMaxLineLength);
        text.message = "End of line character not found. Line is not in CSV format.";
        return false;
    }
    return true;
}

}  // namespace tesserant

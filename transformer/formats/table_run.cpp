// SPDX-License-Identifier: MIT
#include "transformer/formats/table_run.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text_format.h"
#include "transformer/formats/delimited_text.h"

namespace tesserant::formats {

namespace {

constexpr size_t kOutputChunk = 1 << 20;

std::string normalName(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<size_t> findColumn(const std::vector<std::string>& header,
                                 std::initializer_list<std::string_view> names) {
    for (std::string_view wanted : names) {
        for (size_t i = 0; i < header.size(); ++i)
            if (normalName(header[i]) == wanted) return i;
    }
    return std::nullopt;
}

// Where the coordinates are: latitude and longitude, or easting, northing
// and zone.
struct CoordinateColumns {
    bool mapGrid = false;
    size_t first = 0;   // latitude or easting
    size_t second = 0;  // longitude or northing
    size_t zone = 0;
};

bool findCoordinateColumns(const FormatSettings& s, const std::vector<std::string>& header,
                           CoordinateColumns& c, std::string& error) {
    if (!s.columns.empty()) {
        std::vector<size_t> at;
        for (const std::string& name : s.columns) {
            auto i = findColumn(header, {normalName(name)});
            if (!i) {
                error = "the table has no column \"" + name + "\"";
                return false;
            }
            at.push_back(*i);
        }
        if (at.size() == 2 && !s.mapGrid) {
            c = {false, at[0], at[1], 0};
            return true;
        }
        if (at.size() == 3 && (s.mapGrid || !s.mapGridGiven)) {
            c = {true, at[0], at[1], at[2]};
            return true;
        }
        error = "--columns names LATITUDE,LONGITUDE or EASTING,NORTHING,ZONE";
        return false;
    }
    auto lat = findColumn(header, {"latitude", "lat", "y"});
    auto lon = findColumn(header, {"longitude", "lon", "long", "lng", "x"});
    auto east = findColumn(header, {"easting", "east", "e"});
    auto north = findColumn(header, {"northing", "north", "n"});
    auto zone = findColumn(header, {"zone"});
    const bool geographicFound = lat && lon;
    const bool mapGridFound = east && north && zone;
    if (geographicFound && !(s.mapGridGiven && s.mapGrid)) {
        c = {false, *lat, *lon, 0};
        return true;
    }
    if (mapGridFound && !(s.mapGridGiven && !s.mapGrid)) {
        c = {true, *east, *north, *zone};
        return true;
    }
    error = s.mapGrid && s.mapGridGiven
                ? "the table has no easting, northing and zone columns: name them with --columns"
                : "the table has no latitude and longitude columns (nor easting, northing and "
                  "zone): name them with --columns";
    return false;
}

bool onlyBlanks(const std::vector<std::string>& fields) {
    return fields.size() == 1 && fields[0].find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

bool runTable(const FormatSettings& s, PointShifter& shifter, std::istream& in, std::ostream& out,
              FormatCounts& counts, std::string& error) {
    DelimitedReader reader(in);
    const bool bom = reader.hadByteOrderMark();
    const bool crlf = reader.crlf();
    const char delimiter = s.delimiter != 0 ? s.delimiter : detectDelimiter(reader.firstLine());
    reader.setDelimiter(delimiter);
    // A comma inside a number is a decimal comma only where it cannot be
    // the delimiter.
    const bool decimalComma = delimiter != ',';
    const std::string_view lineEnd = crlf ? "\r\n" : "\n";

    std::vector<std::string> header;
    if (!reader.next(header) || onlyBlanks(header)) {
        error = "the table has no header row of column names";
        return false;
    }
    CoordinateColumns c;
    if (!findCoordinateColumns(s, header, c, error)) return false;
    const size_t needed = std::max({c.first, c.second, c.mapGrid ? c.zone : 0}) + 1;
    // Ellipsoidal heights move with the points through a 3D datum chain;
    // otherwise the height column is one more column kept as it is.
    std::optional<size_t> heightColumn;
    if (s.chain && s.chain->ellipsoidalHeight)
        heightColumn = findColumn(header, {"height", "h", "rl", "elevation"});

    std::string pending;
    pending.reserve(kOutputChunk + 4096);
    if (bom) pending += "\xEF\xBB\xBF";
    auto writeHeader = [&] {
        for (size_t i = 0; i < header.size(); ++i) {
            if (i) pending += delimiter;
            appendField(pending, header[i], delimiter);
        }
        if (s.showAccuracy) {
            pending += delimiter;
            pending += c.mapGrid ? "acc_east_m" : "acc_lat_m";
            pending += delimiter;
            pending += c.mapGrid ? "acc_north_m" : "acc_lon_m";
        }
        pending += delimiter;
        pending += "status";
        pending += lineEnd;
    };
    writeHeader();
    auto flush = [&] {
        out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        pending.clear();
        return out.good();
    };

    std::vector<std::string> fields;
    ShiftedPoint shifted;
    while (reader.next(fields)) {
        if (onlyBlanks(fields)) {
            pending += lineEnd;
            continue;
        }
        std::string reason;
        bool comma1 = false, comma2 = false, commaH = false;
        double first = 0, second = 0, height = kNoHeight;
        const bool withHeight = heightColumn && *heightColumn < fields.size() &&
                                fields[*heightColumn].find_first_not_of(" \t") != std::string::npos;
        if (reader.unclosedQuote()) {
            reason = "a quoted field is not closed";
        } else if (fields.size() < needed) {
            reason = "the row has too few columns";
        } else if (!parseDecimal(fields[c.first], decimalComma, first, comma1)) {
            reason = c.mapGrid ? "no easting" : "no latitude";
        } else if (!parseDecimal(fields[c.second], decimalComma, second, comma2)) {
            reason = c.mapGrid ? "no northing" : "no longitude";
        } else if (withHeight &&
                   !parseDecimal(fields[*heightColumn], decimalComma, height, commaH)) {
            reason = "no height";
        } else if (c.mapGrid) {
            double zone = 0;
            bool ignored = false;
            if (!parseDecimal(fields[c.zone], false, zone, ignored) ||
                zone != static_cast<int>(zone)) {
                reason = "no zone";
            } else if (!shifter.shiftMapGrid(s.direction, first, second, static_cast<int>(zone),
                                             shifted, height)) {
                reason = shifted.reason;
            }
        } else if (!shifter.shiftGeographic(s.direction, first, second, shifted, height)) {
            reason = shifted.reason;
        }

        const bool ok = reason.empty();
        // Numbers written back as the row wrote its own.
        const bool comma = comma1 || comma2 || commaH;
        if (ok) {
            const int decimals = c.mapGrid ? 3 : 9;
            fields[c.first].clear();
            appendDecimal(fields[c.first], shifted.first, decimals, comma);
            fields[c.second].clear();
            appendDecimal(fields[c.second], shifted.second, decimals, comma);
            if (withHeight) {
                fields[*heightColumn].clear();
                appendDecimal(fields[*heightColumn], shifted.height, 3, comma);
            }
            ++counts.successes;
        } else {
            ++counts.failures;
            if (s.reportFailure)
                s.reportFailure(common::format("row on line %lld: %s",
                                               static_cast<long long>(reader.recordLine()),
                                               reason.c_str()));
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) pending += delimiter;
            appendField(pending, fields[i], delimiter);
        }
        if (s.showAccuracy) {
            // East is the longitude's accuracy, north the latitude's.
            double a = c.mapGrid ? shifted.longAccuracy : shifted.latAccuracy;
            double b = c.mapGrid ? shifted.latAccuracy : shifted.longAccuracy;
            pending += delimiter;
            if (ok && a >= 0) appendDecimal(pending, a, 2, comma);
            pending += delimiter;
            if (ok && b >= 0) appendDecimal(pending, b, 2, comma);
        }
        pending += delimiter;
        appendField(pending, ok ? "ok" : reason, delimiter);
        pending += lineEnd;
        if (pending.size() >= kOutputChunk && !flush()) break;
        if (s.stopRequested && s.stopRequested()) {
            counts.interrupted = true;
            break;
        }
    }
    if (!flush() || !out.flush()) {
        error = "the output could not be written";
        return false;
    }
    if (reader.failed()) {
        error = "the input could not be read to its end";
        return false;
    }
    return true;
}

}  // namespace tesserant::formats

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
#include "transformer/formats/record_chunks.h"
#include "transformer/formats/row_blocks.h"

namespace tesserant::formats {

namespace {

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

bool onlyBlanks(const std::vector<std::string_view>& fields) {
    return fields.size() == 1 && fields[0].find_first_not_of(" \t\r") == std::string_view::npos;
}

// What every row of the table is read and written with.
struct TableLayout {
    CoordinateColumns c;
    size_t needed = 0;
    std::optional<size_t> heightColumn;
    char delimiter = ',';
    bool decimalComma = false;
    std::string_view lineEnd = "\n";
    bool showAccuracy = true;
    int direction = 1;
};

// The rows of one block: each read, moved and written as its own text.
void tableRows(const TableLayout& t, RowBlock& b, PointShifter& shifter) {
    const CoordinateColumns& c = t.c;
    RecordFields record;
    std::string first, second, height;  // the new values of the replaced fields
    std::string reason;
    ShiftedPoint shifted;
    std::int64_t line = b.firstLine;
    size_t at = 0;
    while (nextRecord(b.input, at, t.delimiter, record)) {
        const std::int64_t recordLine = line;
        line += record.lineEnds;
        std::vector<std::string_view>& fields = record.fields;
        if (onlyBlanks(fields)) {
            b.output += t.lineEnd;
            b.endRow(RowBlock::Outcome::Kept);
            continue;
        }
        reason.clear();
        bool comma1 = false, comma2 = false, commaH = false;
        double x = 0, y = 0, h = kNoHeight;
        const bool withHeight =
            t.heightColumn && *t.heightColumn < fields.size() &&
            fields[*t.heightColumn].find_first_not_of(" \t") != std::string_view::npos;
        if (record.unclosedQuote) {
            reason = "a quoted field is not closed";
        } else if (fields.size() < t.needed) {
            reason = "the row has too few columns";
        } else if (!parseDecimal(fields[c.first], t.decimalComma, x, comma1)) {
            reason = c.mapGrid ? "no easting" : "no latitude";
        } else if (!parseDecimal(fields[c.second], t.decimalComma, y, comma2)) {
            reason = c.mapGrid ? "no northing" : "no longitude";
        } else if (withHeight &&
                   !parseDecimal(fields[*t.heightColumn], t.decimalComma, h, commaH)) {
            reason = "no height";
        } else if (c.mapGrid) {
            double zone = 0;
            bool ignored = false;
            if (!parseDecimal(fields[c.zone], false, zone, ignored) ||
                zone != static_cast<int>(zone)) {
                reason = "no zone";
            } else if (!shifter.shiftMapGrid(t.direction, x, y, static_cast<int>(zone), shifted,
                                             h)) {
                reason = shifted.reason;
            }
        } else if (!shifter.shiftGeographic(t.direction, x, y, shifted, h)) {
            reason = shifted.reason;
        }

        const bool ok = reason.empty();
        // Numbers written back as the row wrote its own.
        const bool comma = comma1 || comma2 || commaH;
        if (ok) {
            const int decimals = c.mapGrid ? 3 : 9;
            first.clear();
            appendDecimal(first, shifted.first, decimals, comma);
            fields[c.first] = first;
            second.clear();
            appendDecimal(second, shifted.second, decimals, comma);
            fields[c.second] = second;
            if (withHeight) {
                height.clear();
                appendDecimal(height, shifted.height, 3, comma);
                fields[*t.heightColumn] = height;
            }
        } else {
            b.reportFailure(common::format("row on line %lld: %s",
                                           static_cast<long long>(recordLine), reason.c_str()));
        }
        std::string& out = b.output;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += t.delimiter;
            appendField(out, fields[i], t.delimiter);
        }
        if (t.showAccuracy) {
            // East is the longitude's accuracy, north the latitude's.
            double e = c.mapGrid ? shifted.longAccuracy : shifted.latAccuracy;
            double n = c.mapGrid ? shifted.latAccuracy : shifted.longAccuracy;
            out += t.delimiter;
            if (ok && e >= 0) appendDecimal(out, e, 2, comma);
            out += t.delimiter;
            if (ok && n >= 0) appendDecimal(out, n, 2, comma);
        }
        out += t.delimiter;
        appendField(out, ok ? "ok" : reason, t.delimiter);
        out += t.lineEnd;
        b.endRow(ok ? RowBlock::Outcome::Moved : RowBlock::Outcome::Failed);
    }
}

}  // namespace

bool runTable(const FormatSettings& s, const ShiftServices& services, std::istream& in,
              std::ostream& out, FormatCounts& counts, std::string& error) {
    RecordChunks chunks(in, true);
    const bool bom = chunks.hadByteOrderMark();
    TableLayout t;
    t.lineEnd = chunks.crlf() ? "\r\n" : "\n";
    t.delimiter = s.delimiter != 0 ? s.delimiter : detectDelimiter(chunks.firstLine());
    chunks.setDelimiter(t.delimiter);
    // A comma inside a number is a decimal comma only where it cannot be
    // the delimiter.
    t.decimalComma = t.delimiter != ',';
    t.showAccuracy = s.showAccuracy;
    t.direction = s.direction;

    // The header row: the first record of the first chunk; the rest of the
    // chunk goes back to be read with the rows.
    std::string chunk;
    RecordFields record;
    size_t at = 0;
    if (!chunks.next(chunk) || !nextRecord(chunk, at, t.delimiter, record) ||
        onlyBlanks(record.fields)) {
        error = "the table has no header row of column names";
        return false;
    }
    const std::vector<std::string> header(record.fields.begin(), record.fields.end());
    const std::int64_t firstRowLine = 1 + record.lineEnds;
    chunks.putBack(std::string_view(chunk).substr(at));
    if (!findCoordinateColumns(s, header, t.c, error)) return false;
    t.needed = std::max({t.c.first, t.c.second, t.c.mapGrid ? t.c.zone : 0}) + 1;
    // Ellipsoidal heights move with the points through a 3D datum chain;
    // otherwise the height column is one more column kept as it is.
    if (s.chain && s.chain->ellipsoidalHeight)
        t.heightColumn = findColumn(header, {"height", "h", "rl", "elevation"});

    std::string head;
    if (bom) head += "\xEF\xBB\xBF";
    for (size_t i = 0; i < header.size(); ++i) {
        if (i) head += t.delimiter;
        appendField(head, header[i], t.delimiter);
    }
    if (s.showAccuracy) {
        head += t.delimiter;
        head += t.c.mapGrid ? "acc_east_m" : "acc_lat_m";
        head += t.delimiter;
        head += t.c.mapGrid ? "acc_north_m" : "acc_lon_m";
    }
    head += t.delimiter;
    head += "status";
    head += t.lineEnd;
    out.write(head.data(), static_cast<std::streamsize>(head.size()));

    return runRowBlocks(s, services, chunks, firstRowLine, out, counts, error,
                        [&t](RowBlock& b, PointShifter& shifter) { tableRows(t, b, shifter); });
}

}  // namespace tesserant::formats

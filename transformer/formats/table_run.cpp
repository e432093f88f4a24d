// SPDX-License-Identifier: MIT
#include "transformer/formats/table_run.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text_format.h"
#include "transformer/formats/column_names.h"
#include "transformer/formats/delimited_text.h"
#include "transformer/formats/record_chunks.h"
#include "transformer/formats/row_blocks.h"
#include "transformer/formats/table_columns.h"

namespace tesserant::formats {

namespace {

// The most a spreadsheet holds: 16,384 columns, 32,767 characters in a
// cell. A table beyond them was not made by a person and is not read.
constexpr std::size_t kMaxColumns = 16384;
constexpr std::size_t kMaxFieldLength = 32767;

bool isBlank(std::string_view field) {
    return field.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool allBlank(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(), isBlank);
}

// Why a record cannot be part of a table; empty when it can.
std::string recordFault(const RecordFields& r, std::int64_t line) {
    const auto at = static_cast<long long>(line);
    if (r.unclosedQuote) {
        return common::format(
            "the quote opened in the record on line %lld is never closed: the rest of the file "
            "would be one field",
            at);
    }
    if (r.fields.size() > kMaxColumns) {
        return common::format("line %lld has %zu columns, more than the %zu a spreadsheet holds",
                              at, r.fields.size(), kMaxColumns);
    }
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        if (r.fields[i].size() > kMaxFieldLength) {
            return common::format(
                "line %lld, column %zu: a field of %zu characters, more than the %zu a "
                "spreadsheet cell holds",
                at, i + 1, r.fields[i].size(), kMaxFieldLength);
        }
    }
    return {};
}

// A NUL byte is in no text table: the file is binary, or UTF-16 text.
std::string nulFault(std::string_view text, std::int64_t firstLine) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    if (!nul) return {};
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    const auto line = firstLine + std::count(text.begin(), text.begin() + offset, '\n');
    return common::format(
        "line %lld holds a NUL byte: this is not a text table (a table saved as UTF-16 "
        "\"Unicode text\" is read once saved as UTF-8 CSV)",
        static_cast<long long>(line));
}

// What every row of the table is read and written with.
struct TableLayout {
    CoordinateColumns c;
    std::size_t needed = 0;
    // The height column, when its heights move (a 3D datum chain).
    std::optional<std::size_t> heightColumn;
    // Columns of the header row; shorter rows are filled up to it.
    std::size_t width = 0;
    // The table ends in the accuracy and status columns of an earlier run,
    // which take the new values; otherwise they are added after the
    // header's columns.
    bool ownColumns = false;
    char delimiter = ',';
    bool decimalComma = false;
    std::string_view lineEnd = "\n";
    bool showAccuracy = true;
    int direction = 1;
};

// One row: the table's columns (filled up to the header's), the two
// accuracies and the status under their headers, then any fields beyond
// the header's columns.
void appendRow(std::string& out, const TableLayout& t, std::vector<std::string_view>& fields,
               std::string_view firstAccuracy, std::string_view secondAccuracy,
               std::string_view status) {
    if (fields.size() < t.width) fields.resize(t.width);
    const std::size_t addedAt = t.ownColumns ? t.width - 3 : t.width;
    bool first = true;
    auto put = [&](std::string_view field) {
        if (!first) out += t.delimiter;
        first = false;
        appendField(out, field, t.delimiter);
    };
    for (std::size_t i = 0; i < addedAt; ++i) put(fields[i]);
    if (t.showAccuracy || t.ownColumns) {
        put(firstAccuracy);
        put(secondAccuracy);
    }
    put(status);
    for (std::size_t i = t.width; i < fields.size(); ++i) put(fields[i]);
    out += t.lineEnd;
}

// The rows of one block: each read, moved and written as its own text.
void tableRows(const TableLayout& t, RowBlock& b, PointShifter& shifter) {
    if (std::string fault = nulFault(b.input, b.firstLine); !fault.empty()) {
        b.fatal = fault;
        return;
    }
    const CoordinateColumns& c = t.c;
    RecordFields record;
    // The new values of the replaced fields, and of the added ones.
    std::string first, second, height, zoneText, eastOrLat, northOrLon;
    std::string reason;
    ShiftedPoint shifted;
    std::int64_t line = b.firstLine;
    size_t at = 0;
    while (nextRecord(b.input, at, t.delimiter, record)) {
        const std::int64_t recordLine = line;
        line += record.lineEnds;
        std::vector<std::string_view>& fields = record.fields;
        if (std::string fault = recordFault(record, recordLine); !fault.empty()) {
            b.fatal = fault;
            return;
        }
        if (fields.size() == 1 && isBlank(fields[0])) {
            b.output += t.lineEnd;
            b.endRow(RowBlock::Outcome::Kept);
            continue;
        }
        // A spreadsheet's empty rows: kept, and nothing to move.
        if (allBlank(fields)) {
            appendRow(b.output, t, fields, {}, {}, {});
            b.endRow(RowBlock::Outcome::Kept);
            continue;
        }
        reason.clear();
        bool comma1 = false, comma2 = false, commaH = false;
        double x = 0, y = 0, h = kNoHeight, zoneValue = 0;
        int zone = 0;
        const bool withHeight =
            t.heightColumn && *t.heightColumn < fields.size() && !isBlank(fields[*t.heightColumn]);
        if (fields.size() < t.needed) {
            reason = "the row has too few columns";
        } else if (!parseDecimal(fields[c.first], t.decimalComma, x, comma1)) {
            reason = c.mapGrid ? "no easting" : "no latitude";
        } else if (!parseDecimal(fields[c.second], t.decimalComma, y, comma2)) {
            reason = c.mapGrid ? "no northing" : "no longitude";
        } else if (withHeight &&
                   !parseDecimal(fields[*t.heightColumn], t.decimalComma, h, commaH)) {
            reason = "no height";
        } else if (c.mapGrid) {
            bool ignored = false;
            if (!parseDecimal(fields[c.zone], false, zoneValue, ignored) ||
                !wholeNumber(zoneValue, zone)) {
                reason = "no zone";
            } else if (!shifter.shiftMapGrid(t.direction, x, y, zone, shifted, h)) {
                reason = shifted.reason;
            }
        } else if (!shifter.shiftGeographic(t.direction, x, y, shifted, h)) {
            reason = shifted.reason;
        }

        const bool ok = reason.empty();
        // Numbers written back as the row wrote its own.
        const bool comma = comma1 || comma2 || commaH;
        eastOrLat.clear();
        northOrLon.clear();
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
            // A point moved into another zone has that zone.
            if (c.mapGrid && shifted.zone != zone) {
                zoneText = std::to_string(shifted.zone);
                fields[c.zone] = zoneText;
            }
            if (t.showAccuracy) {
                // East is the longitude's accuracy, north the latitude's.
                const double e = c.mapGrid ? shifted.longAccuracy : shifted.latAccuracy;
                const double n = c.mapGrid ? shifted.latAccuracy : shifted.longAccuracy;
                if (e >= 0) appendDecimal(eastOrLat, e, 2, comma);
                if (n >= 0) appendDecimal(northOrLon, n, 2, comma);
            }
        } else {
            b.reportFailure(common::format("row on line %lld: %s",
                                           static_cast<long long>(recordLine), reason.c_str()));
        }
        appendRow(b.output, t, fields, eastOrLat, northOrLon,
                  ok ? std::string_view("ok") : std::string_view(reason));
        b.endRow(ok ? RowBlock::Outcome::Moved : RowBlock::Outcome::Failed);
    }
}

// Whether the header ends in the columns an earlier run added, none of
// them one the coordinates are read from.
bool endsInOwnColumns(const std::vector<std::string>& header, const CoordinateColumns& c) {
    const std::size_t w = header.size();
    if (w < 3 || header[w - 1] != kStatusColumn) return false;
    const bool geographic =
        header[w - 3] == kLatAccuracyColumn && header[w - 2] == kLonAccuracyColumn;
    const bool grid = header[w - 3] == kEastAccuracyColumn && header[w - 2] == kNorthAccuracyColumn;
    if (!geographic && !grid) return false;
    for (std::optional<std::size_t> used :
         {std::optional(c.first), std::optional(c.second),
          c.mapGrid ? std::optional(c.zone) : std::nullopt, c.height}) {
        if (used && *used >= w - 3) return false;
    }
    return true;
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
        allBlank(record.fields)) {
        error = "the table has no header row of column names";
        return false;
    }
    error = nulFault(std::string_view(chunk).substr(0, at), 1);
    if (error.empty()) error = recordFault(record, 1);
    if (error.empty() && chunks.overlong()) error = overlongRecordText(1);
    if (!error.empty()) return false;
    const std::vector<std::string> header(record.fields.begin(), record.fields.end());
    const std::int64_t firstRowLine = 1 + record.lineEnds;
    chunks.putBack(std::string_view(chunk).substr(at));
    ColumnChoice choice{s.mapGrid, s.mapGridGiven, s.columns, s.heightColumn};
    std::string note;
    if (!findCoordinateColumns(choice, header, t.c, note, error)) return false;
    if (!note.empty() && s.warn) s.warn(note);
    t.needed = std::max({t.c.first, t.c.second, t.c.mapGrid ? t.c.zone : 0}) + 1;
    t.width = header.size();
    t.ownColumns = endsInOwnColumns(header, t.c);
    // Ellipsoidal heights move with the points through a 3D datum chain;
    // otherwise the height column is one more column kept as it is.
    if (s.chain && s.chain->ellipsoidalHeight) t.heightColumn = t.c.height;

    std::string head;
    if (bom) head += "\xEF\xBB\xBF";
    std::vector<std::string_view> names(header.begin(), header.end());
    appendRow(head, t, names, t.c.mapGrid ? kEastAccuracyColumn : kLatAccuracyColumn,
              t.c.mapGrid ? kNorthAccuracyColumn : kLonAccuracyColumn, kStatusColumn);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));

    return runRowBlocks(s, services, chunks, firstRowLine, out, counts, error,
                        [&t](RowBlock& b, PointShifter& shifter) { tableRows(t, b, shifter); });
}

}  // namespace tesserant::formats

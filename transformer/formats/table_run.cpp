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
#include "transformer/formats/transform_choice.h"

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

// Where each output column comes from: a column of the row, or one of the
// values the run writes.
struct OutputColumn {
    enum Kind : std::uint8_t { Input, First, Second, Zone, Height } kind = Input;
    std::size_t input = 0;
};

// What every row of the table is read and written with.
struct TableLayout {
    CoordinateColumns c;
    std::size_t needed = 0;
    // The height column, when the transformation moves heights.
    std::optional<std::size_t> heightColumn;
    // Its heights change system (ellipsoidal, AHD, AVWS): a row not moved
    // leaves it empty, so that no height stands unreduced under its new name.
    bool heightSystemChanges = false;
    // Heights go through a geoid model.
    bool throughGeoid = false;
    // Columns of the header row; shorter rows are filled up to it.
    std::size_t width = 0;
    // The output's columns up to the header's width; the accuracies and the
    // status follow, then any fields beyond the header's columns.
    std::vector<OutputColumn> columns;
    // The table ends in the accuracy and status columns of an earlier run
    // (`ownColumns` of them), which take the new values; otherwise they are
    // added after the header's columns.
    std::size_t ownColumns = 0;
    char delimiter = ',';
    bool decimalComma = false;
    std::string_view lineEnd = "\n";
    bool showAccuracy = true;
    bool heightAccuracy = false;
    std::shared_ptr<const engine::Transformer> transformer;
    bool targetMapGrid = false;
    int sourceZone = 0;  // fixed by the source CRS; 0: the zone column's
};

// The values a row writes in place of, or beside, its own.
struct RowValues {
    std::string_view first, second, zone, height;
    std::string_view accuracy1, accuracy2, accuracyH, status;
};

void appendRow(std::string& out, const TableLayout& t, std::vector<std::string_view>& fields,
               const RowValues& v) {
    if (fields.size() < t.width) fields.resize(t.width);
    bool first = true;
    auto put = [&](std::string_view field) {
        if (!first) out += t.delimiter;
        first = false;
        appendField(out, field, t.delimiter);
    };
    for (const OutputColumn& c : t.columns) {
        switch (c.kind) {
            case OutputColumn::Input:
                put(fields[c.input]);
                break;
            case OutputColumn::First:
                put(v.first);
                break;
            case OutputColumn::Second:
                put(v.second);
                break;
            case OutputColumn::Zone:
                put(v.zone);
                break;
            case OutputColumn::Height:
                put(v.height);
                break;
        }
    }
    if (t.showAccuracy || t.ownColumns != 0) {
        put(v.accuracy1);
        put(v.accuracy2);
        if (t.heightAccuracy) put(v.accuracyH);
    }
    put(v.status);
    for (std::size_t i = t.width; i < fields.size(); ++i) put(fields[i]);
    out += t.lineEnd;
}

// The output columns: the coordinates in place for a target of the same
// kind; for one of the other kind, the new coordinates added after the
// last coordinate column, or put in their place with `replace`.
void planColumns(TableLayout& t, bool replace) {
    const CoordinateColumns& c = t.c;
    const std::size_t kept = t.width - t.ownColumns;
    const bool sameKind = c.mapGrid == t.targetMapGrid;
    std::size_t last = std::max(c.first, c.second);
    if (c.zone) last = std::max(last, *c.zone);
    for (std::size_t i = 0; i < kept; ++i) {
        OutputColumn out{OutputColumn::Input, i};
        if (sameKind || replace) {
            if (i == c.first) out.kind = OutputColumn::First;
            if (i == c.second) out.kind = OutputColumn::Second;
            // The zone column holds the new zone; a geographic target has
            // none, so the column goes with `replace`.
            if (c.zone && i == *c.zone) {
                if (t.targetMapGrid) {
                    out.kind = OutputColumn::Zone;
                } else if (replace) {
                    continue;
                }
            }
        }
        if (t.heightColumn && i == *t.heightColumn) out.kind = OutputColumn::Height;
        t.columns.push_back(out);
        // Geographic to map grid in place: the zone follows the northing.
        if (replace && !sameKind && t.targetMapGrid && i == c.second) {
            t.columns.push_back({OutputColumn::Zone, 0});
        }
        if (!sameKind && !replace && i == last) {
            t.columns.push_back({OutputColumn::First, 0});
            t.columns.push_back({OutputColumn::Second, 0});
            if (t.targetMapGrid) t.columns.push_back({OutputColumn::Zone, 0});
        }
    }
}

// The rows of one block: each read, moved and written as its own text.
void tableRows(const TableLayout& t, RowBlock& b) {
    if (std::string fault = nulFault(b.input, b.firstLine); !fault.empty()) {
        b.fatal = fault;
        return;
    }
    const CoordinateColumns& c = t.c;
    const engine::Transformer& transformer = *t.transformer;
    RecordFields record;
    // The new values of the row.
    std::string first, second, height, zoneText, accuracy1, accuracy2, accuracyH;
    std::string reason;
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
            appendRow(b.output, t, fields, RowValues{});
            b.endRow(RowBlock::Outcome::Kept);
            continue;
        }
        reason.clear();
        bool comma1 = false, comma2 = false, commaH = false;
        double x = 0, y = 0, zoneValue = 0;
        double h = engine::kNoValue;
        int zone = 0;
        const bool withHeight =
            c.height && *c.height < fields.size() && !isBlank(fields[*c.height]);
        const bool zoneGiven = c.zone && *c.zone < fields.size() && !isBlank(fields[*c.zone]);
        if (fields.size() < t.needed) {
            reason = "the row has too few columns";
        } else if (!parseDecimal(fields[c.first], t.decimalComma, x, comma1)) {
            reason = c.mapGrid ? "no easting" : "no latitude";
        } else if (!parseDecimal(fields[c.second], t.decimalComma, y, comma2)) {
            reason = c.mapGrid ? "no northing" : "no longitude";
        } else if (t.heightColumn && withHeight &&
                   !parseDecimal(fields[*c.height], t.decimalComma, h, commaH)) {
            reason = "no height";
        } else if (c.mapGrid && (zoneGiven || t.sourceZone == 0)) {
            bool ignored = false;
            if (!zoneGiven || !parseDecimal(fields[*c.zone], false, zoneValue, ignored) ||
                !wholeNumber(zoneValue, zone)) {
                reason = "no zone";
            }
        }
        engine::PointResult r;
        if (reason.empty()) {
            r = transformer.transform(engine::Coordinate{x, y, h, zone});
            if (r.status != engine::Status::Ok) {
                reason = std::string(engine::reasonText(r.reason));
                if (r.reason == engine::Reason::ZoneMismatch) {
                    reason += common::format(" (%d, not %d)", zone, t.sourceZone);
                }
            }
        }
        const bool ok = reason.empty();
        // Numbers written back as the row wrote its own.
        const bool comma = comma1 || comma2 || commaH;
        RowValues v;
        if (ok) {
            const int decimals = t.targetMapGrid ? 3 : 9;
            first.clear();
            appendDecimal(first, r.position.a, decimals, comma);
            second.clear();
            appendDecimal(second, r.position.b, decimals, comma);
            v.first = first;
            v.second = second;
            // The zone as the row wrote it when it stays, else the new one.
            zoneText = std::to_string(r.position.zone);
            v.zone = zoneGiven && zone == r.position.zone && c.mapGrid ? fields[*c.zone]
                                                                       : std::string_view(zoneText);
            if (t.heightColumn && withHeight) {
                height.clear();
                appendDecimal(height, r.position.h, 3, comma);
                v.height = height;
            } else if (t.heightColumn && *t.heightColumn < fields.size()) {
                v.height = fields[*t.heightColumn];
            }
            accuracy1.clear();
            accuracy2.clear();
            accuracyH.clear();
            if (t.showAccuracy) {
                // East is the longitude's accuracy, north the latitude's.
                const double a1 = t.targetMapGrid ? r.lonAccuracy : r.latAccuracy;
                const double a2 = t.targetMapGrid ? r.latAccuracy : r.lonAccuracy;
                if (a1 >= 0) appendDecimal(accuracy1, a1, 2, comma);
                if (a2 >= 0) appendDecimal(accuracy2, a2, 2, comma);
                if (r.hAccuracy >= 0 && withHeight) appendDecimal(accuracyH, r.hAccuracy, 2, comma);
            }
            v.accuracy1 = accuracy1;
            v.accuracy2 = accuracy2;
            v.accuracyH = accuracyH;
            v.status = "ok";
        } else {
            // A row not moved keeps its own values where they stand, and
            // leaves the added columns empty.
            if (fields.size() < t.width) fields.resize(t.width);
            const bool sameKind = c.mapGrid == t.targetMapGrid;
            if (sameKind) {
                v.first = fields[c.first];
                v.second = fields[c.second];
                if (c.zone) v.zone = fields[*c.zone];
            }
            if (t.heightColumn && !t.heightSystemChanges) v.height = fields[*t.heightColumn];
            v.status = reason;
            b.reportFailure(common::format("row on line %lld: %s",
                                           static_cast<long long>(recordLine), reason.c_str()));
        }
        appendRow(b.output, t, fields, v);
        b.endRow(!ok                             ? RowBlock::Outcome::Failed
                 : t.throughGeoid && !withHeight ? RowBlock::Outcome::MovedWithoutHeight
                                                 : RowBlock::Outcome::Moved);
    }
}

// How many of the header's last columns an earlier run added (the
// accuracies, perhaps the height's, and the status), none of them one the
// coordinates are read from; 0 when it does not end in them.
std::size_t ownColumnsOf(const std::vector<std::string>& header, const CoordinateColumns& c) {
    const std::size_t w = header.size();
    if (w < 3 || header[w - 1] != kStatusColumn) return 0;
    const std::size_t count = w >= 4 && header[w - 2] == kHeightAccuracyColumn ? 4 : 3;
    if (w < count) return 0;
    const std::string& a1 = header[w - count];
    const std::string& a2 = header[w - count + 1];
    const bool geographic = a1 == kLatAccuracyColumn && a2 == kLonAccuracyColumn;
    const bool grid = a1 == kEastAccuracyColumn && a2 == kNorthAccuracyColumn;
    if (!geographic && !grid) return 0;
    for (std::optional<std::size_t> used :
         {std::optional(c.first), std::optional(c.second), c.zone, c.height}) {
        if (used && *used >= w - count) return 0;
    }
    return count;
}

}  // namespace

bool runTable(const FormatSettings& s, std::istream& in, std::ostream& out, FormatCounts& counts,
              std::string& error) {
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

    // The coordinates' kind: fixed by --from's code or map grid name, by
    // --input-type, or found from the columns' names.
    const TransformChoice& choice = *s.choice;
    const bool fixedKind = !choice.fromIsName;
    ColumnChoice columns{fixedKind ? choice.from.isMapGrid() : s.mapGrid,
                         fixedKind || s.mapGridGiven, s.columns, s.heightColumn,
                         fixedKind && choice.from.zone() != 0};
    std::string note;
    if (!findCoordinateColumns(columns, header, t.c, note, error)) return false;
    if (!note.empty() && s.warn) s.warn(note);
    std::optional<engine::Crs> source = sourceFor(choice, t.c.mapGrid, error);
    if (!source) return false;
    engine::Made made = transformerFor(choice, *source);
    if (!made) {
        error = made.message;
        return false;
    }
    t.transformer = made.transformer;
    t.targetMapGrid = t.transformer->target().isMapGrid();
    t.sourceZone = source->zone();
    t.needed = std::max(t.c.first, t.c.second) + 1;
    if (t.c.zone) t.needed = std::max(t.needed, *t.c.zone + 1);
    t.width = header.size();
    t.ownColumns = ownColumnsOf(header, t.c);
    // Heights that move (ellipsoidal, or through a geoid) are written with
    // their new values; otherwise the height column is one more column kept
    // as it is.
    if (movesHeights(*t.transformer)) t.heightColumn = t.c.height;
    t.heightSystemChanges =
        t.transformer->source().heightSystem() != t.transformer->target().heightSystem();
    // A run for a geoid model's heights with no heights to give it would
    // move the points and leave every height as it was.
    t.throughGeoid = t.transformer->geoid() != nullptr;
    if (t.throughGeoid && !t.heightColumn) {
        error = "the table has no height column for the geoid model (" +
                t.transformer->source().label() + " -> " + t.transformer->target().label() +
                "): name it with --height-column NAME";
        return false;
    }
    t.heightAccuracy = t.heightColumn && t.throughGeoid && t.transformer->geoid()->hasUncertainty();
    planColumns(t, s.replaceColumns);

    std::string head;
    if (bom) head += "\xEF\xBB\xBF";
    std::vector<std::string_view> names(header.begin(), header.end());
    RowValues titles;
    titles.first = t.targetMapGrid ? "easting" : "lat";
    titles.second = t.targetMapGrid ? "northing" : "lon";
    titles.zone = "zone";
    // A column kept in place keeps its name.
    if (t.c.mapGrid == t.targetMapGrid || s.replaceColumns) {
        const bool renamed = t.c.mapGrid != t.targetMapGrid;
        if (!renamed) {
            titles.first = names[t.c.first];
            titles.second = names[t.c.second];
            if (t.c.zone) titles.zone = names[*t.c.zone];
        }
    }
    // A height column whose heights change datum says which they are now.
    std::string heightTitle;
    if (t.heightColumn) {
        const auto from = t.transformer->source().heightSystem();
        const auto to = t.transformer->target().heightSystem();
        if (to && !from) {
            heightTitle = std::string(engine::heightSystemName(*to)) + " height";
        } else if (from && !to) {
            heightTitle = "ellipsoidal height";
        } else {
            heightTitle = names[*t.heightColumn];
        }
        titles.height = heightTitle;
    }
    titles.accuracy1 = t.targetMapGrid ? kEastAccuracyColumn : kLatAccuracyColumn;
    titles.accuracy2 = t.targetMapGrid ? kNorthAccuracyColumn : kLonAccuracyColumn;
    titles.accuracyH = kHeightAccuracyColumn;
    titles.status = kStatusColumn;
    appendRow(head, t, names, titles);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));

    if (!runRowBlocks(s, chunks, firstRowLine, out, counts, error,
                      [&t](RowBlock& b) { tableRows(t, b); })) {
        return false;
    }
    return someHeightReduced(counts, "points", error);
}

}  // namespace tesserant::formats

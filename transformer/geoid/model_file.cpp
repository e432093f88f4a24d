// SPDX-License-Identifier: MIT
// The one place where a geoid model meets the NTv2 readers. They report a
// failure as a value: the first message of a header read becomes the error
// of the open, a fault the status of the point.
#include "transformer/geoid/model_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/file_extension.h"
#include "transformer/geoid/quick_road.h"
#include "transformer/geoid/sub_grid_bins.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_overview.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/grid/little_endian.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/grid/sub_grid_tree.h"

namespace tesserant::geoid {

namespace {

// Removes spaces and NUL bytes from the end, so a fixed-width header field padded with either
// gives its bare text; a field of nothing but padding becomes empty.
std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

template <std::size_t K>
[[gnu::always_inline]] inline void decodeNode(const unsigned char* bytes, FieldsOf<K>& out) {
    // Field f is the 4 bytes at offset 4 * f of the record, a little-endian float widened to
    // double; with K of 1 only the record's first 4 bytes are read.
    for (std::size_t f = 0; f < K; ++f) out[f] = grid::littleEndianFloat(bytes + 4 * f);
}

// What the quick road takes of a sub-grid; its nodes only when they are
// 16-byte binary records all inside the memory map.
QuickSubGrid quickSubGrid(const grid::SubGridHeader& header, bool isBinary,
                          const grid::GridFile& file) {
    // Copies the header's geometry; the reciprocals of the spacings are worked out once here, so a
    // point is placed by multiplying rather than dividing.
    QuickSubGrid quick;
    quick.southLat = header.southLat;
    quick.eastLong = header.eastLong;
    quick.latInc = header.latInc;
    quick.longInc = header.longInc;
    quick.perLatInc = 1.0 / header.latInc;
    quick.perLongInc = 1.0 / header.longInc;
    // One byte past the sub-grid's last node, if every record has the binary size: for 3 rows of 4
    // columns with 16-byte records, 192 bytes after firstNodeOffset.
    const std::int64_t end = header.firstNodeOffset + static_cast<std::int64_t>(header.rows) *
                                                          header.columns * kBinaryRecord;
    // Null for an ASCII file, for another record size, for a sub-grid without rows or columns, and
    // whenever mappedBytes gives null for the range.
    quick.nodes =
        isBinary && header.nodeRecordSize == kBinaryRecord && header.rows > 0 && header.columns > 0
            ? file.mappedBytes(header.firstNodeOffset, end)
            : nullptr;
    // Rows and columns are set only together with nodes, and are 0 whenever nodes is null.
    quick.rows = quick.nodes != nullptr ? header.rows : 0;
    quick.columns = quick.nodes != nullptr ? header.columns : 0;
    return quick;
}

}  // namespace

// Kept behind a pointer, so none of the NTv2 readers' types appear in model_file.h.
struct ModelFile::Impl {
    FileOverview overview;
    std::unique_ptr<grid::GridFile> file;
    grid::SubGridTable table;
    std::unique_ptr<const grid::SubGridTree> tree;  // of `table`, which stays where it is
    QuickRoad road;                                 // of `table` and `file`
};

ModelFile::ModelFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ModelFile::~ModelFile() = default;

// Every refusal leaves `file` empty and puts a short reason in `error`, without the path;
// openModelFile adds the path and the role.
ModelFile::Opened ModelFile::open(const std::string& path) {
    Opened opened;
    const std::string extension = common::lowerExtension(path);
    if (extension != "gsb" && extension != "asc") {
        opened.error = "the name must end in .gsb (NTv2 binary) or .asc (NTv2 ASCII)";
        return opened;
    }
    auto impl = std::make_unique<Impl>();
    FileOverview& overview = impl->overview;
    // The layout is chosen by the name's extension alone, not by the file's content.
    overview.isBinary = extension == "gsb";
    impl->file = grid::GridFile::open(path);
    if (!impl->file) {
        opened.error = "the file could not be opened";
        return opened;
    }
    grid::GridFile& file = *impl->file;
    grid::GridMessages reported;
    std::optional<grid::SubGridTable> table;
    // Only a binary file is probed; the result chooses between the two binary layouts for every
    // later header read.
    const bool padded = overview.isBinary && grid::probeGridLayout(file);
    if (overview.isBinary) {
        table = grid::readBinaryGridHeaders(file, padded, reported);
    } else {
        file.rewind();
        table = grid::readAsciiGridHeaders(file, reported);
    }
    // The first message the reader reported becomes the reason, for example "it is not a valid
    // NTv2 binary file (unreadable headers)" when it reported none.
    if (!table) {
        opened.error = std::string("it is not a valid NTv2 ") +
                       (overview.isBinary ? "binary" : "ASCII") + " file (" +
                       (reported.empty() ? "unreadable headers" : reported[0].text) + ")";
        return opened;
    }
    // From here on there is at least one sub-grid, so the tree and the bins are never built over
    // an empty table.
    if (table->empty()) {
        opened.error = "it contains no sub-grids";
        return opened;
    }
    // The overview records and the version are read only after the headers were accepted, and no
    // failure of these reads is checked here.
    const grid::GridOverview systems = grid::readGridOverview(file, overview.isBinary, padded);
    overview.systemFrom = systems.systemFrom;
    overview.systemTo = systems.systemTo;
    overview.version =
        withoutTrailingBlanks(grid::readGridVersion(file, overview.isBinary, padded));
    overview.subGridCount = static_cast<int>(table->size());
    // The table is moved into the Impl before the tree and the bins are built over it, so they
    // refer to its final place.
    impl->table = std::move(*table);
    impl->tree = std::make_unique<const grid::SubGridTree>(impl->table, overview.subGridCount);
    std::vector<QuickSubGrid> quick;
    // One QuickSubGrid for each header, in table order, so entry i of the road describes table[i].
    for (const grid::SubGridHeader& header : impl->table) {
        quick.push_back(quickSubGrid(header, overview.isBinary, file));
    }
    impl->road =
        QuickRoad(SubGridBins(impl->table, *impl->tree, overview.subGridCount), std::move(quick));
    opened.file.reset(new ModelFile(std::move(impl)));
    return opened;
}

const FileOverview& ModelFile::overview() const {
    return impl_->overview;
}

const QuickRoad& ModelFile::quickRoad() const {
    return impl_->road;
}

// The bins answer most points directly and then edgeCase stays Interior; only kNotSure falls back
// to the full tree search, which also reports whether the point lies on an edge or corner.
Located ModelFile::locate(double latitude, double longitude, Placement& where) const {
    int index = impl_->road.bins().subGridOf(latitude, longitude);
    grid::EdgeCase edgeCase = grid::Interior;
    if (index == SubGridBins::kNotSure) {
        grid::GridFault fault;
        if (!grid::findSubGrid(impl_->table, *impl_->tree, latitude, longitude, index, edgeCase,
                               fault)) {
            // Two sibling sub-grids holding the point alike mean a corrupt file; any other failure
            // of the search means the point lies outside the model.
            return fault.kind == grid::FaultKind::SubGridsAlike ? Located::Overlapping
                                                                : Located::Outside;
        }
    }
    const grid::SubGridHeader& subGrid = impl_->table[static_cast<std::size_t>(index)];
    std::int64_t row = 0;
    std::int64_t column = 0;
    // Offsets from the south-east corner, in arc-seconds; the longitude offset grows westward
    // because the file's longitudes are west-positive.
    if (!grid::cellIndex(latitude - subGrid.southLat, subGrid.latInc, row) ||
        !grid::cellIndex(longitude - subGrid.eastLong, subGrid.longInc, column)) {
        return Located::NoCell;
    }
    // As the shift grids do: a point that the edge tolerance admits just
    // outside the southern or eastern limit is served by the first row or
    // column, one on the northern or western limit by the last, and no cell
    // reaches past the last row or column.
    const std::int64_t lastRow = std::max(subGrid.rows - 1, 0);
    const std::int64_t lastColumn = std::max(subGrid.columns - 1, 0);
    const bool northEdge = edgeCase == grid::NorthEdge || edgeCase == grid::NorthWestCorner;
    const bool westEdge = edgeCase == grid::WestEdge || edgeCase == grid::NorthWestCorner;
    // With 5 rows, lastRow is 4: a point on the northern limit gets row 4, a point the tolerance
    // admits just south of the limit gets row 0 instead of -1.
    row = northEdge ? lastRow : std::clamp<std::int64_t>(row, 0, lastRow);
    column = westEdge ? lastColumn : std::clamp<std::int64_t>(column, 0, lastColumn);
    where.subGrid = index;
    where.row = row;
    where.column = column;
    where.rows = subGrid.rows;
    where.columns = subGrid.columns;
    where.westStep = column < lastColumn ? 1 : 0;
    where.northStep = row < lastRow ? 1 : 0;
    where.x = (longitude - nodeLongitudeOf(subGrid, column)) / subGrid.longInc;
    where.y = (latitude - nodeLatitudeOf(subGrid, row)) / subGrid.latInc;
    return Located::Found;
}

template <std::size_t K>
bool ModelFile::mappedNodes(const Placement& where, bool block, FieldsOf<K>* out) const {
    // ASCII records have no fixed place in the map, so only binary sub-grids with a valid index
    // are read from it.
    if (!impl_->overview.isBinary || where.subGrid < 0 ||
        where.subGrid >= impl_->overview.subGridCount) {
        return false;
    }
    const grid::SubGridHeader& entry = impl_->table[static_cast<std::size_t>(where.subGrid)];
    if (entry.nodeRecordSize != kBinaryRecord) return false;
    const std::int64_t columns = entry.columns;
    // Rows run northward and each row's columns run westward, so the node north of another lies
    // one whole row of records further on.
    const std::int64_t toNorth = columns * kBinaryRecord;
    if (block) {
        // The south-east node of the block's southern row comes first in the
        // file, the north-west node of its northern row last.
        if (where.row < 1 || where.row + 2 >= entry.rows || where.column < 1 ||
            where.column + 2 >= columns) {
            return false;
        }
        const std::int64_t first =
            entry.firstNodeOffset + ((where.row - 1) * columns + where.column - 1) * kBinaryRecord;
        // The range runs from the block's first record to the end of its last: three whole rows
        // further on, plus four records.
        const unsigned char* bytes =
            impl_->file->mappedBytes(first, first + 3 * toNorth + 4 * kBinaryRecord);
        if (bytes == nullptr) return false;
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = 0; j < 4; ++j) {
                // out[4 * i + j] is the node i rows north and j columns west of the block's
                // south-east corner.
                decodeNode<K>(bytes + static_cast<std::int64_t>(i) * toNorth +
                                  static_cast<std::int64_t>(j) * kBinaryRecord,
                              out[4 * i + j]);
            }
        }
        return true;
    }
    // The cell's own check: a step of 0 on a limit keeps the northern or western read inside the
    // sub-grid.
    if (where.row < 0 || where.row + where.northStep >= entry.rows || where.column < 0 ||
        where.column + where.westStep >= columns) {
        return false;
    }
    const std::int64_t first =
        entry.firstNodeOffset + (where.row * columns + where.column) * kBinaryRecord;
    const std::int64_t toWest = where.westStep * kBinaryRecord;
    const std::int64_t north = where.northStep * toNorth;
    const unsigned char* bytes =
        impl_->file->mappedBytes(first, first + north + toWest + kBinaryRecord);
    if (bytes == nullptr) return false;
    // Order se, sw, ne, nw; with a step of 0 the matching pairs are decoded from the same record.
    decodeNode<K>(bytes, out[0]);
    decodeNode<K>(bytes + toWest, out[1]);
    decodeNode<K>(bytes + north, out[2]);
    decodeNode<K>(bytes + north + toWest, out[3]);
    return true;
}

// The template is defined only in this file, so these are the only field counts callers can link
// against: 1 for uncertainty, 3 for a model.
template bool ModelFile::mappedNodes<1>(const Placement&, bool, FieldsOf<1>*) const;
template bool ModelFile::mappedNodes<3>(const Placement&, bool, FieldsOf<3>*) const;

bool ModelFile::readRow(int subGrid, std::int64_t row, std::int64_t column, int count,
                        NodeFields* out) const {
    if (subGrid < 0 || subGrid >= impl_->overview.subGridCount) return false;
    const grid::SubGridHeader& entry = impl_->table[static_cast<std::size_t>(subGrid)];
    if (row < 0 || row >= entry.rows || column < 0 || column + count > entry.columns) return false;
    // The record size comes from the sub-grid's header, for ASCII as well as binary, so both
    // layouts use the same offset arithmetic.
    const std::int64_t size = entry.nodeRecordSize;
    const std::int64_t first = entry.firstNodeOffset + (row * entry.columns + column) * size;
    grid::NodeValues values;
    // A binary row's records follow one another: straight from the map when
    // they are all in it.
    if (impl_->overview.isBinary) {
        if (const unsigned char* bytes = impl_->file->mappedBytes(first, first + size * count)) {
            for (int i = 0; i < count; ++i) {
                grid::decodeBinaryNode(bytes + size * i, values);
                // The grid reader's names for fields 1 to 3 are used here for N, xi and eta, or
                // for the uncertainty in field 1.
                out[i] = NodeFields{values.latShift, values.longShift, values.latAccuracy};
            }
            return true;
        }
    }
    // Node by node through the readers; their fault report is not kept, and only its result
    // matters.
    grid::GridFault reported;
    for (int i = 0; i < count; ++i) {
        const std::int64_t node = row * entry.columns + column + i;
        const std::int64_t offset = first + i * size;
        const bool read =
            impl_->overview.isBinary
                ? grid::readBinaryNode(*impl_->file, offset, subGrid, node, values, reported)
                : grid::readAsciiNode(*impl_->file, offset, subGrid, node, values, reported);
        // The first unreadable node ends the read; the entries of `out` before it have already
        // been written.
        if (!read) return false;
        out[i] = NodeFields{values.latShift, values.longShift, values.latAccuracy};
    }
    return true;
}

bool ModelFile::readCell(const Placement& where, NodeFields& se, NodeFields& sw, NodeFields& ne,
                         NodeFields& nw) const {
    NodeFields south[2];
    NodeFields north[2];
    // One node, or two when the cell reaches west; on a northern limit both reads take the same
    // row, so ne equals se and nw equals sw.
    const int across = static_cast<int>(1 + where.westStep);
    if (!readRow(where.subGrid, where.row, where.column, across, south) ||
        !readRow(where.subGrid, where.row + where.northStep, where.column, across, north)) {
        return false;
    }
    se = south[0];
    // With `across` of 1 this is south[0] again, so sw duplicates se on a western limit.
    sw = south[across - 1];
    ne = north[0];
    nw = north[across - 1];
    return true;
}

}  // namespace tesserant::geoid

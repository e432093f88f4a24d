// SPDX-License-Identifier: MIT
// The one place where a geoid model meets the NTv2 readers. They report a
// failure as a value: the first message of a header read becomes the error
// of the open, a fault the status of the point.
#include "transformer/geoid/model_file.h"

#include <algorithm>
#include <optional>

#include "common/file_extension.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_overview.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/grid/sub_grid_tree.h"

namespace tesserant::geoid {

namespace {

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

}  // namespace

struct ModelFile::Impl {
    FileOverview overview;
    std::unique_ptr<grid::GridFile> file;
    grid::SubGridTable table;
    std::unique_ptr<const grid::SubGridTree> tree;  // of `table`, which stays where it is
};

ModelFile::ModelFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ModelFile::~ModelFile() = default;

ModelFile::Opened ModelFile::open(const std::string& path) {
    Opened opened;
    const std::string extension = common::lowerExtension(path);
    if (extension != "gsb" && extension != "asc") {
        opened.error = "the name must end in .gsb (NTv2 binary) or .asc (NTv2 ASCII)";
        return opened;
    }
    auto impl = std::make_unique<Impl>();
    FileOverview& overview = impl->overview;
    overview.isBinary = extension == "gsb";
    impl->file = grid::GridFile::open(path);
    if (!impl->file) {
        opened.error = "the file could not be opened";
        return opened;
    }
    grid::GridFile& file = *impl->file;
    grid::GridMessages reported;
    std::optional<grid::SubGridTable> table;
    const bool padded = overview.isBinary && grid::probeGridLayout(file);
    if (overview.isBinary) {
        table = grid::readBinaryGridHeaders(file, padded, reported);
    } else {
        file.rewind();
        table = grid::readAsciiGridHeaders(file, reported);
    }
    if (!table) {
        opened.error = std::string("it is not a valid NTv2 ") +
                       (overview.isBinary ? "binary" : "ASCII") + " file (" +
                       (reported.empty() ? "unreadable headers" : reported[0].text) + ")";
        return opened;
    }
    if (table->empty()) {
        opened.error = "it contains no sub-grids";
        return opened;
    }
    const grid::GridOverview systems = grid::readGridOverview(file, overview.isBinary, padded);
    overview.systemFrom = systems.systemFrom;
    overview.systemTo = systems.systemTo;
    overview.version =
        withoutTrailingBlanks(grid::readGridVersion(file, overview.isBinary, padded));
    overview.subGridCount = static_cast<int>(table->size());
    impl->table = std::move(*table);
    impl->tree = std::make_unique<const grid::SubGridTree>(impl->table, overview.subGridCount);
    opened.file.reset(new ModelFile(std::move(impl)));
    return opened;
}

const FileOverview& ModelFile::overview() const {
    return impl_->overview;
}

Located ModelFile::locate(double latitude, double longitude, Placement& where) const {
    grid::GridFault fault;
    int index = -1;
    grid::EdgeCase edgeCase = grid::Interior;
    if (!grid::findSubGrid(impl_->table, *impl_->tree, latitude, longitude, index, edgeCase,
                           fault)) {
        return fault.kind == grid::FaultKind::SubGridsAlike ? Located::Overlapping
                                                            : Located::Outside;
    }
    const grid::SubGridHeader& subGrid = impl_->table[static_cast<std::size_t>(index)];
    std::int64_t row = 0;
    std::int64_t column = 0;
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
    row = northEdge ? lastRow : std::clamp<std::int64_t>(row, 0, lastRow);
    column = westEdge ? lastColumn : std::clamp<std::int64_t>(column, 0, lastColumn);
    where.subGrid = index;
    where.row = row;
    where.column = column;
    where.rows = subGrid.rows;
    where.columns = subGrid.columns;
    where.westStep = column < lastColumn ? 1 : 0;
    where.northStep = row < lastRow ? 1 : 0;
    where.x = (longitude - (subGrid.eastLong + static_cast<double>(column) * subGrid.longInc)) /
              subGrid.longInc;
    where.y = (latitude - (subGrid.southLat + static_cast<double>(row) * subGrid.latInc)) /
              subGrid.latInc;
    return Located::Found;
}

bool ModelFile::readRow(int subGrid, std::int64_t row, std::int64_t column, int count,
                        NodeFields* out) const {
    if (subGrid < 0 || subGrid >= impl_->overview.subGridCount) return false;
    const grid::SubGridHeader& entry = impl_->table[static_cast<std::size_t>(subGrid)];
    if (row < 0 || row >= entry.rows || column < 0 || column + count > entry.columns) return false;
    const std::int64_t size = entry.nodeRecordSize;
    const std::int64_t first = entry.firstNodeOffset + (row * entry.columns + column) * size;
    grid::NodeValues values;
    // A binary row's records follow one another: straight from the map when
    // they are all in it.
    if (impl_->overview.isBinary) {
        if (const unsigned char* bytes = impl_->file->mappedBytes(first, first + size * count)) {
            for (int i = 0; i < count; ++i) {
                grid::decodeBinaryNode(bytes + size * i, values);
                out[i] = NodeFields{values.latShift, values.longShift, values.latAccuracy};
            }
            return true;
        }
    }
    grid::GridFault reported;
    for (int i = 0; i < count; ++i) {
        const std::int64_t node = row * entry.columns + column + i;
        const std::int64_t offset = first + i * size;
        const bool read =
            impl_->overview.isBinary
                ? grid::readBinaryNode(*impl_->file, offset, subGrid, node, values, reported)
                : grid::readAsciiNode(*impl_->file, offset, subGrid, node, values, reported);
        if (!read) return false;
        out[i] = NodeFields{values.latShift, values.longShift, values.latAccuracy};
    }
    return true;
}

bool ModelFile::readCell(const Placement& where, NodeFields& se, NodeFields& sw, NodeFields& ne,
                         NodeFields& nw) const {
    NodeFields south[2];
    NodeFields north[2];
    const int across = static_cast<int>(1 + where.westStep);
    if (!readRow(where.subGrid, where.row, where.column, across, south) ||
        !readRow(where.subGrid, where.row + where.northStep, where.column, across, north)) {
        return false;
    }
    se = south[0];
    sw = south[across - 1];
    ne = north[0];
    nw = north[across - 1];
    return true;
}

}  // namespace tesserant::geoid

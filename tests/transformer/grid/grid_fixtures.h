// SPDX-License-Identifier: MIT
// Small grids shared by the grid tests.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/support/grid_reports.h"
#include "tests/support/ntv2_writer.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {

// One top-level sub-grid of 3 rows by 4 columns, 60" spacing, over
// 36°S..35°58'S and 144°E..144°03'E (west-positive longitudes).
inline Ntv2Grid smallGrid() {
    Ntv2Grid grid;
    grid.subGrids.push_back(makeSubGrid("PARENT", "NONE", -129600, -129480, -518580, -518400, 60));
    return grid;
}

// A parent 10' x 10' at 60" with a child 2' x 2' at 30" inside it.
inline Ntv2Grid nestedGrid() {
    Ntv2Grid grid;
    grid.subGrids.push_back(
        makeSubGrid("AUSPARNT", "NONE", -129600, -129000, -518400, -517800, 60));
    Ntv2SubGrid child = makeSubGrid("VICCHILD", "AUSPARNT", -129300, -129180, -518100, -517980, 30);
    child.node = [](int row, int column) {
        Ntv2Node node = testNode(row, column);
        node.latShift += 50;
        node.longShift -= 50;
        return node;
    };
    grid.subGrids.push_back(child);
    return grid;
}

// Reads the headers of a file written from the description.
inline std::optional<grid::SubGridTable> readTable(const TempDir& dir, const Ntv2Grid& grid,
                                                   Ntv2Layout layout,
                                                   platform::FakePrompts& prompts) {
    std::string path = dir.file(layout == Ntv2Layout::Ascii ? "grid.asc" : "grid.gsb");
    if (!writeNtv2(path, grid, layout)) return std::nullopt;
    auto file = grid::GridFile::open(path);
    if (!file) return std::nullopt;
    if (layout == Ntv2Layout::Ascii) return tesserant::test::readAsciiHeaders(*file, prompts);
    bool padded = grid::probeGridLayout(*file);
    return tesserant::test::readBinaryHeaders(*file, padded, prompts);
}

// A grid written in the layout and opened with its table and its tree (no
// table when it cannot be read).
inline grid::GridHandles openGrid(const TempDir& dir, const Ntv2Grid& description,
                                  Ntv2Layout layout = Ntv2Layout::Padded) {
    platform::FakePrompts prompts;
    grid::GridHandles handles;
    auto table = readTable(dir, description, layout, prompts);
    if (!table) return handles;
    handles.file =
        grid::GridFile::open(dir.file(layout == Ntv2Layout::Ascii ? "grid.asc" : "grid.gsb"));
    handles.isBinary = layout != Ntv2Layout::Ascii;
    handles.count = static_cast<int>(table->size());
    handles.table = std::make_shared<const grid::SubGridTable>(std::move(*table));
    grid::indexSubGrids(handles);
    return handles;
}

}  // namespace tesserant::test

// SPDX-License-Identifier: MIT
#include <memory>

#include "tests/transformer/datum/datum_fixtures.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {

// Opens the demo grid and builds the handles in order, returning early at each failure, so a
// missing file, an unrecognised layout or unreadable headers all give handles without a table.
grid::GridHandles openDemoGrid() {
    platform::FakePrompts prompts;
    grid::GridHandles handles;
    handles.file =
        grid::GridFile::open(std::string(ZT_SAMPLES_DIR) + "/grids/demo_se_australia.gsb");
    if (!handles.file || !grid::probeGridLayout(*handles.file)) return handles;
    auto table = grid::readBinaryGridHeaders(*handles.file, true, prompts);
    if (!table) return handles;
    // The count is taken from the table before it is moved into the shared read-only table that
    // the handles keep.
    handles.count = static_cast<int>(table->size());
    handles.table = std::make_shared<const grid::SubGridTable>(std::move(*table));
    return handles;
}

}  // namespace tesserant::test

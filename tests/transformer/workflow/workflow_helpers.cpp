// SPDX-License-Identifier: MIT
#include "tests/transformer/workflow/workflow_helpers.h"
#include "tests/support/grid_reports.h"

#include <cstdlib>
#include <ctime>

#include "transformer/convert/angles.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant::test {

tesserant::test::Ntv2Grid victoriaGrid() {
    tesserant::test::Ntv2Grid grid;
    grid.subGrids.push_back(tesserant::test::makeSubGrid(
        "VICTORIA", "NONE", -39 * 3600.0, -34 * 3600.0, -150 * 3600.0, -140 * 3600.0, 1800));
    auto child = tesserant::test::makeSubGrid("CHILD", "VICTORIA", -38 * 3600.0, -37 * 3600.0,
                                              -145 * 3600.0, -144 * 3600.0, 900);
    child.node = [](int row, int column) {
        tesserant::test::Ntv2Node n = tesserant::test::testNode(row, column);
        n.latAccuracy = -1;
        n.longAccuracy = -1;
        return n;
    };
    grid.subGrids.push_back(child);
    return grid;
}

bool loadGrid(const std::string& path, TransformContext& context,
              tesserant::platform::Prompts& prompts) {
    std::shared_ptr<tesserant::grid::GridFile> file = tesserant::grid::GridFile::open(path);
    if (!file) return false;
    bool padded = tesserant::grid::probeGridLayout(*file);
    auto read = tesserant::test::readBinaryHeaders(*file, padded, prompts);
    if (!read) return false;
    int count = static_cast<int>(read->size());
    context.grid.file = file;
    context.grid.isBinary = true;
    context.grid.table = std::make_shared<const tesserant::grid::SubGridTable>(std::move(*read));
    context.grid.count = count;
    return true;
}

PointRecord geographicDegrees(double latitude, double longitude, int zone) {
    PointRecord p;
    p.first = degreesToRadians(latitude);
    p.second = degreesToRadians(longitude);
    p.zone = zone;
    p.kind = kKindGeographic;
    return p;
}

std::time_t fixedTime() {
    setenv("TZ", "UTC", 1);
    tzset();
    return 1797239702;  // 2026-12-14 09:15:02 UTC
}

}  // namespace tesserant::test

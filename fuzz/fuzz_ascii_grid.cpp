// SPDX-License-Identifier: MIT
// The ASCII grid reader: VERSION, the header table, then node reads through
// interpolation of points in every sub-grid read.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_grid_probe.h"
#include "fuzz_memory_file.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tesserant::fuzz::MemoryFile input(data, size);
    if (!input.ok()) return 0;
    std::unique_ptr<tesserant::grid::GridFile> file = tesserant::grid::GridFile::open(input.path());
    if (!file) return 0;
    tesserant::grid::GridMessages messages;
    (void)tesserant::grid::readGridVersion(*file, false, false);
    auto table = tesserant::grid::readAsciiGridHeaders(*file, messages);
    if (!table) return 0;
    tesserant::grid::GridHandles handles;
    handles.isBinary = false;
    handles.count = static_cast<int>(table->size());
    handles.table = std::make_shared<const tesserant::grid::SubGridTable>(std::move(*table));
    handles.file = std::move(file);
    tesserant::fuzz::probeGrid(handles);
    return 0;
}

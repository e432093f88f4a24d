// The binary grid reader: layout probe, VERSION, the header table, then node
// reads through interpolation of points in every sub-grid read.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_grid_probe.h"
#include "fuzz_memory_file.h"
#include "transformer/grid/binary_grid_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::MemoryFile input(data, size);
    if (!input.ok()) return 0;
    std::unique_ptr<zt::grid::GridFile> file = zt::grid::GridFile::open(input.path());
    if (!file) return 0;
    zt::platform::FakePrompts prompts;
    const bool padded = zt::grid::probeGridLayout(*file);
    (void)zt::grid::readGridVersion(*file, true, padded);
    auto table = zt::grid::readBinaryGridHeaders(*file, padded, prompts);
    if (!table) return 0;
    zt::grid::GridHandles handles;
    handles.isBinary = true;
    handles.count = static_cast<int>(table->size());
    handles.table = std::make_shared<const zt::grid::SubGridTable>(std::move(*table));
    handles.file = std::move(file);
    zt::fuzz::probeGrid(handles, prompts);
    return 0;
}

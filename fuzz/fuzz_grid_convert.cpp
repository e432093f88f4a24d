// SPDX-License-Identifier: MIT
// Both grid converters. The first byte chooses: even converts the rest as a
// binary grid to ASCII, odd converts it as an ASCII grid to binary (padded
// when bit 1 is set). A successful conversion is converted back again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz_memory_file.h"
#include "transformer/grid/grid_conversion.h"

namespace {

int convert(const std::uint8_t* data, std::size_t size, bool fromBinary, bool padded,
            std::string& result) {
    tesserant::fuzz::MemoryFile input(data, size);
    if (!input.ok()) return 0;
    std::unique_ptr<tesserant::grid::GridFile> file = tesserant::grid::GridFile::open(input.path());
    if (!file) return 0;
    std::ostringstream out;
    std::string message;
    int count = fromBinary ? tesserant::grid::binaryGridToAscii(*file, out, message)
                           : tesserant::grid::asciiGridToBinary(*file, out, padded, message);
    result = out.str();
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool fromBinary = (data[0] & 1) == 0;
    const bool padded = (data[0] & 2) != 0;
    std::string converted;
    if (convert(data + 1, size - 1, fromBinary, padded, converted) <= 0) return 0;
    std::string back;
    convert(reinterpret_cast<const std::uint8_t*>(converted.data()), converted.size(), !fromBinary,
            padded, back);
    return 0;
}

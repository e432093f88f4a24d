// SPDX-License-Identifier: MIT
#include "tests/support/gtx_writer.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace tesserant::test {

namespace {

void bigEndian(std::ofstream& out, std::uint64_t bits, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.put(static_cast<char>(bits >> (8 * i)));
}

template <typename T>
void value(std::ofstream& out, T v) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t> bits;
    std::memcpy(&bits, &v, sizeof bits);
    bigEndian(out, bits, sizeof bits);
}

}  // namespace

bool writeGtx(const std::string& path, const GtxGrid& grid) {
    if (grid.values.size() != static_cast<std::size_t>(grid.rows) * grid.columns) return false;
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) return false;
    value(out, grid.southLat);
    value(out, grid.westLon);
    value(out, grid.latInc);
    value(out, grid.lonInc);
    value(out, static_cast<std::int32_t>(grid.rows));
    value(out, static_cast<std::int32_t>(grid.columns));
    for (float v : grid.values) value(out, v);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace tesserant::test

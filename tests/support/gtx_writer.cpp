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

GtxGrid gtxOf(const Ntv2SubGrid& sub) {
    GtxGrid gtx;
    gtx.rows = sub.rows();
    gtx.columns = sub.columns();
    gtx.southLat = sub.southLat / 3600.0;
    gtx.westLon = -sub.westLong / 3600.0;
    gtx.latInc = sub.latInc / 3600.0;
    gtx.lonInc = sub.longInc / 3600.0;
    for (int row = 0; row < gtx.rows; ++row) {
        for (int column = 0; column < gtx.columns; ++column) {
            gtx.values.push_back(nodeOf(sub, row, gtx.columns - 1 - column).latShift);
        }
    }
    return gtx;
}

}  // namespace tesserant::test

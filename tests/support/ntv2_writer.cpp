// SPDX-License-Identifier: MIT
#include "tests/support/ntv2_writer.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesserant::test {

namespace {

constexpr double kArcSecondsPerRadian = 206264.80624709636;

std::string name8(const std::string& text) {
    std::string name = text.substr(0, 8);
    name.resize(8, ' ');
    return name;
}

int countOf(double span, double increment) {
    return static_cast<int>(std::trunc((span + 0.00001) / increment)) + 1;
}

double scaleOf(const Ntv2Grid& grid) {
    return name8(grid.gsType) == "RADIANS " ? kArcSecondsPerRadian : 1.0;
}

std::int64_t gsCountOf(const Ntv2SubGrid& subGrid, double scale) {
    if (subGrid.gsCount) return *subGrid.gsCount;
    return static_cast<std::int64_t>(subGrid.rows(scale)) * subGrid.columns(scale);
}

// Writes a binary file record by record into a stream.
class BinaryOut {
  public:
    BinaryOut(std::ostream& out, bool padded) : out_(out), padded_(padded) {}

    void integer(const std::string& name, std::int64_t value) {
        out_ << name8(name);
        bytes(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 4);
        if (padded_) bytes(0, 4);
    }
    void text(const std::string& name, const std::string& value) {
        out_ << name8(name) << name8(value);
    }
    void real(const std::string& name, double value) {
        out_ << name8(name);
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        bytes(bits, 8);
    }
    void node(const Ntv2Node& node) {
        for (float value : {node.latShift, node.longShift, node.latAccuracy, node.longAccuracy}) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            bytes(bits, 4);
        }
    }

  private:
    void bytes(std::uint64_t value, int n) {
        for (int i = 0; i < n; ++i) out_.put(static_cast<char>(value >> (8 * i)));
    }
    std::ostream& out_;
    bool padded_;
};

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void writeBinary(std::ostream& out, const Ntv2Grid& grid, bool padded, bool seekable) {
    BinaryOut records(out, padded);
    records.integer("NUM_OREC", grid.numOrec);
    records.integer("NUM_SREC", grid.numSrec);
    records.integer("NUM_FILE",
                    grid.numFile.value_or(static_cast<std::int32_t>(grid.subGrids.size())));
    records.text("GS_TYPE", grid.gsType);
    records.text("VERSION", grid.version);
    records.text("SYSTEM_F", grid.systemF);
    records.text("SYSTEM_T", grid.systemT);
    records.real("MAJOR_F", grid.majorF);
    records.real("MINOR_F", grid.minorF);
    records.real("MAJOR_T", grid.majorT);
    records.real("MINOR_T", grid.minorT);
    const double scale = scaleOf(grid);
    for (const Ntv2SubGrid& sub : grid.subGrids) {
        records.text("SUB_NAME", sub.name);
        records.text("PARENT", sub.parent);
        records.text("CREATED", sub.created);
        records.text("UPDATED", sub.updated);
        records.real("S_LAT", sub.southLat);
        records.real("N_LAT", sub.northLat);
        records.real("E_LONG", sub.eastLong);
        records.real("W_LONG", sub.westLong);
        records.real("LAT_INC", sub.latInc);
        records.real("LONG_INC", sub.longInc);
        const std::int64_t count = gsCountOf(sub, scale);
        records.integer("GS_COUNT", count);
        if (grid.sparseNodes && seekable) {
            out.seekp(16 * std::max<std::int64_t>(count, 0), std::ios::cur);
            continue;
        }
        const int columns = std::max(sub.columns(scale), 1);
        for (std::int64_t k = 0; k < count; ++k) {
            records.node(nodeOf(sub, static_cast<int>(k / columns), static_cast<int>(k % columns)));
        }
    }
    if (grid.endRecord) records.real("END", 3.3e32);
}

void writeAscii(std::ostream& out, const Ntv2Grid& grid) {
    auto integer = [&](const char* name, long value) {
        out << formatted("%-8s%3ld\n", name, value);
    };
    auto text = [&](const char* name, const std::string& value) {
        out << formatted("%-8s%-8s\n", name, name8(value).c_str());
    };
    integer("NUM_OREC", grid.numOrec);
    integer("NUM_SREC", grid.numSrec);
    integer("NUM_FILE", grid.numFile.value_or(static_cast<std::int32_t>(grid.subGrids.size())));
    text("GS_TYPE", grid.gsType);
    text("VERSION", grid.version);
    text("SYSTEM_F", grid.systemF);
    text("SYSTEM_T", grid.systemT);
    out << formatted("%-8s%12.3f\n", "MAJOR_F", grid.majorF);
    out << formatted("%-8s%12.3f\n", "MINOR_F", grid.minorF);
    out << formatted("%-8s%12.3f\n", "MAJOR_T", grid.majorT);
    out << formatted("%-8s%12.3f\n", "MINOR_T", grid.minorT);
    const double scale = scaleOf(grid);
    for (const Ntv2SubGrid& sub : grid.subGrids) {
        text("SUB_NAME", sub.name);
        text("PARENT", sub.parent);
        text("CREATED", sub.created);
        text("UPDATED", sub.updated);
        const char* names[] = {"S_LAT", "N_LAT", "E_LONG", "W_LONG", "LAT_INC", "LONG_INC"};
        const double values[] = {sub.southLat, sub.northLat, sub.eastLong,
                                 sub.westLong, sub.latInc,   sub.longInc};
        for (int i = 0; i < 6; ++i) out << formatted("%-8s%15.6f\n", names[i], values[i]);
        const std::int64_t count = gsCountOf(sub, scale);
        out << formatted("%-8s%6ld\n", "GS_COUNT", static_cast<long>(count));
        const int columns = std::max(sub.columns(scale), 1);
        for (std::int64_t k = 0; k < count; ++k) {
            Ntv2Node node =
                nodeOf(sub, static_cast<int>(k / columns), static_cast<int>(k % columns));
            out << formatted("%10.6f%10.6f%10.6f%10.6f\n", node.latShift, node.longShift,
                             node.latAccuracy, node.longAccuracy);
        }
    }
    if (grid.endRecord) out << "END  .33E+33\n";
}

}  // namespace

int Ntv2SubGrid::columns(double scale) const {
    return countOf((westLong - eastLong) * scale, longInc * scale);
}

int Ntv2SubGrid::rows(double scale) const {
    return countOf((northLat - southLat) * scale, latInc * scale);
}

Ntv2Node testNode(int row, int column) {
    Ntv2Node node;
    node.latShift = static_cast<float>(1 + row + column / 100.0);
    node.longShift = static_cast<float>(-(2 + column + row / 100.0));
    node.latAccuracy = static_cast<float>(0.01 * (1 + row));
    node.longAccuracy = static_cast<float>(0.02 * (1 + column));
    return node;
}

Ntv2Node nodeOf(const Ntv2SubGrid& subGrid, int row, int column) {
    if (!subGrid.nodes.empty()) {
        std::size_t k = static_cast<std::size_t>(row) *
                            static_cast<std::size_t>(std::max(subGrid.columns(), 1)) +
                        static_cast<std::size_t>(column);
        return k < subGrid.nodes.size() ? subGrid.nodes[k] : Ntv2Node{};
    }
    return subGrid.node ? subGrid.node(row, column) : testNode(row, column);
}

std::string ntv2Bytes(const Ntv2Grid& grid, Ntv2Layout layout) {
    std::ostringstream out;
    if (layout == Ntv2Layout::Ascii) {
        writeAscii(out, grid);
    } else {
        writeBinary(out, grid, layout == Ntv2Layout::Padded, false);
    }
    return out.str();
}

bool writeNtv2(const std::string& path, const Ntv2Grid& grid, Ntv2Layout layout) {
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) return false;
    if (layout == Ntv2Layout::Ascii) {
        writeAscii(out, grid);
    } else {
        writeBinary(out, grid, layout == Ntv2Layout::Padded, true);
    }
    out.close();
    return static_cast<bool>(out);
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Ntv2SubGrid makeSubGrid(const std::string& name, const std::string& parent, double southLat,
                        double northLat, double eastLong, double westLong, double increment) {
    Ntv2SubGrid sub;
    sub.name = name;
    sub.parent = parent;
    sub.southLat = southLat;
    sub.northLat = northLat;
    sub.eastLong = eastLong;
    sub.westLong = westLong;
    sub.latInc = increment;
    sub.longInc = increment;
    return sub;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tesserant::test

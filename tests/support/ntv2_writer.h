// SPDX-License-Identifier: MIT
// Writes NTv2 grid files from a description, so that each test builds the
// grid it needs: padded, unpadded or ASCII layout, "RADIANS " scale, nested
// sub-grids, unknown accuracies, and corrupt header fields (every count can
// be overridden, limits and increments are written as given).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesserant::test {

struct Ntv2Node {
    float latShift = 0;
    float longShift = 0;  // west positive
    float latAccuracy = 0;
    float longAccuracy = 0;
};

struct Ntv2SubGrid {
    std::string name = "SUBGRID1";  // blank-padded or cut to 8 characters
    std::string parent = "NONE";
    std::string created = "20261214";
    std::string updated = "20261214";
    // Written as given: arc-seconds, or radians for a "RADIANS " grid.
    // Longitudes west positive.
    double southLat = 0;
    double northLat = 0;
    double eastLong = 0;
    double westLong = 0;
    double latInc = 1;
    double longInc = 1;
    // GS_COUNT; rows() * columns() when not given.
    std::optional<std::int64_t> gsCount;
    // Node k = row * columns + column; nodes() gives them, or node(row, col)
    // when no explicit list is given (the default is testNode).
    std::vector<Ntv2Node> nodes;
    std::function<Ntv2Node(int row, int column)> node;

    // The reader's counts: truncate((span + 0.00001) / increment) + 1, on
    // the values as written (times the radian scale for a "RADIANS " grid).
    int columns(double scale = 1) const;
    int rows(double scale = 1) const;
};

struct Ntv2Grid {
    std::int32_t numOrec = 11;
    std::int32_t numSrec = 11;
    std::optional<std::int32_t> numFile;  // number of sub-grids when not given
    std::string gsType = "SECONDS";
    std::string version = "TEST1.0";
    std::string systemF = "AGD66";
    std::string systemT = "GDA94";
    double majorF = 6378160.0;
    double minorF = 6356774.719;
    double majorT = 6378137.0;
    double minorT = 6356752.314;
    std::vector<Ntv2SubGrid> subGrids;
    bool endRecord = true;
    // Binary layouts only: leave the node records as a hole in the file
    // (sparse), for grids too large to write out; their nodes read as zeros.
    bool sparseNodes = false;
};

enum class Ntv2Layout { Padded, Unpadded, Ascii };

// The node that a sub-grid description gives for (row, column).
Ntv2Node nodeOf(const Ntv2SubGrid& subGrid, int row, int column);

// A smooth, distinct value per node: latShift = 1 + row + column / 100,
// longShift = -(2 + column + row / 100), accuracies 0.01 * (1 + row), 0.02 * (1 + column).
Ntv2Node testNode(int row, int column);

// The whole file as bytes (binary layouts) or text (ASCII layout, "\n" line
// ends, in the formats the export writes).
std::string ntv2Bytes(const Ntv2Grid& grid, Ntv2Layout layout);

// Writes the file; false when it cannot be written.
bool writeNtv2(const std::string& path, const Ntv2Grid& grid, Ntv2Layout layout);

// Writes bytes to a file as they are.
bool writeFileBytes(const std::string& path, const std::string& bytes);
// The file's bytes (empty when it cannot be read).
std::string readFileBytes(const std::string& path);

// A sub-grid from its limits and one increment, in arc-seconds.
Ntv2SubGrid makeSubGrid(const std::string& name, const std::string& parent, double southLat,
                        double northLat, double eastLong, double westLong, double increment);

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // ends in '/'
    std::string file(const std::string& name) const { return path_ + name; }

  private:
    std::string path_;
};

}  // namespace tesserant::test

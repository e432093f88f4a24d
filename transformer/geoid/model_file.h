// SPDX-License-Identifier: MIT
// A geoid model's NTv2 file as the interpolation needs it: its overview
// records, the sub-grid that holds a point and the cell there, and the node
// records read on demand. Every use of the NTv2 readers of transformer/grid
// is in model_file.cpp and nowhere else in this folder; nothing of theirs
// shows through this header.
//
// Positions here are those of the file: arc-seconds, latitude north
// positive, longitude WEST positive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tesserant::geoid {

// Fields 1 to K of a node record, widened to doubles: for a geoid model the
// separation N (metres) and the deflections xi and eta (arc-seconds); for
// an uncertainty file field 1 is the uncertainty (metres).
template <std::size_t K>
using FieldsOf = std::array<double, K>;
using NodeFields = FieldsOf<3>;

struct FileOverview {
    std::string systemFrom;  // SYSTEM_F, trailing blanks removed
    std::string systemTo;    // SYSTEM_T
    std::string version;     // VERSION, trailing blanks removed
    bool isBinary = true;
    int subGridCount = 0;
};

enum class Located {
    Found,
    Outside,      // no sub-grid holds the point
    Overlapping,  // two sibling sub-grids hold it alike: a corrupt file
    NoCell,       // the sub-grid's header gives no cell for it: a corrupt file
};

// Where a point lies: its sub-grid, the south-east node of its cell and its
// place in the cell as fractions of the spacings (x westward, y northward).
// westStep and northStep are 1, or 0 on the western or northern limit of the
// sub-grid, where the cell has no nodes beyond the limit.
struct Placement {
    int subGrid = -1;
    std::int64_t row = 0;
    std::int64_t column = 0;
    std::int64_t rows = 0;  // of the sub-grid
    std::int64_t columns = 0;
    std::int64_t westStep = 0;
    std::int64_t northStep = 0;
    double x = 0.0;
    double y = 0.0;
};

class QuickRoad;

class ModelFile {
  public:
    struct Opened {
        std::unique_ptr<const ModelFile> file;  // empty on failure
        std::string error;                      // why, when empty
    };
    // Binary when the name ends in .gsb, ASCII when it ends in .asc (either
    // case); both binary layouts. Reads the headers only.
    static Opened open(const std::string& path);

    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    const FileOverview& overview() const;

    // The deepest sub-grid holding the point and the cell there, chosen as
    // the shift grids choose theirs (edge tolerance included).
    Located locate(double latitude, double longitude, Placement& where) const;

    // The quick road for most points of a binary file (quick_road.h).
    const QuickRoad& quickRoad() const;

    // Fields 1 to K of the nodes an interpolation at `where` takes, straight
    // from the file's memory map: the 4 x 4 around the cell row by row from
    // the south-east (the bicubic's block), or the cell's se, sw, ne, nw.
    // False when they are not all in the map (an ASCII file, or no map):
    // readRow and readCell read them then.
    template <std::size_t K>
    bool mappedNodes(const Placement& where, bool block, FieldsOf<K>* out) const;

    // `count` nodes of the sub-grid's row, from `column` westward. False
    // when one of them is not in the file.
    bool readRow(int subGrid, std::int64_t row, std::int64_t column, int count,
                 NodeFields* out) const;
    // The four nodes of the point's cell (on a western or northern limit,
    // the nodes of the limit stand for those beyond it).
    bool readCell(const Placement& where, NodeFields& se, NodeFields& sw, NodeFields& ne,
                  NodeFields& nw) const;

  private:
    struct Impl;
    explicit ModelFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tesserant::geoid

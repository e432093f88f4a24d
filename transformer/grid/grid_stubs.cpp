// Temporary bodies so that callers link while the engine is written.
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_conversion.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/grid/grid_state.h"

namespace zt::grid {

// Gives no file for any path, so every open reports failure and the caller holds no GridFile.
std::unique_ptr<GridFile> GridFile::open(const std::string&) {
    return nullptr;
}
GridFile::~GridFile() = default;
void GridFile::rewind() {}
// Each positioning and read below reports failure and writes nothing into the destination buffer
// or string.
bool GridFile::seek(std::int64_t) {
    return false;
}
bool GridFile::read(void*, std::size_t) {
    return false;
}
bool GridFile::readLine(std::string&, std::size_t) {
    return false;
}
bool GridFile::readAt(std::int64_t, void*, std::size_t) const {
    return false;
}
bool GridFile::readLineAt(std::int64_t, std::string&, std::size_t) const {
    return false;
}

// Reports true for any file without reading from it.
bool probeGridLayout(GridFile&) {
    return true;
}
// Gives no table whatever the file holds; the version reader below gives an empty string.
std::optional<SubGridTable> readBinaryGridHeaders(GridFile&, bool, platform::Prompts&) {
    return std::nullopt;
}
std::string readGridVersion(GridFile&, bool, bool) {
    return {};
}
// Reports failure and leaves the NodeValues as passed, which stay unset unless the caller built
// them as NodeValues{}.
bool readBinaryNode(const GridFile&, std::int64_t, int, std::int64_t, NodeValues&,
                    platform::Prompts&) {
    return false;
}
std::optional<SubGridTable> readAsciiGridHeaders(GridFile&, platform::Prompts&) {
    return std::nullopt;
}
bool readAsciiNode(const GridFile&, std::int64_t, int, std::int64_t, NodeValues&,
                   platform::Prompts&) {
    return false;
}
// Both conversions return 0 and write nothing to the stream or to the message string.
int binaryGridToAscii(GridFile&, std::ostream&, std::string&) {
    return 0;
}
int asciiGridToBinary(GridFile&, std::ostream&, bool, std::string&) {
    return 0;
}
// Every point is reported as outside the grids; the output position and the shift are left
// untouched.
ShiftResult getGridShift(const GridHandles&, const GridPosition&, GridPosition&, GridShift&,
                         platform::Prompts&) {
    return ShiftOutsideGrids;
}
bool findSubGrid(const SubGridTable*, int, double, double, int&, EdgeCase&, platform::Prompts&) {
    return false;
}
bool cellIndex(double, double, std::int64_t&) {
    return false;
}
bool interpolateShift(const GridFile&, bool, const SubGridHeader&, int, EdgeCase, double, double,
                      GridShift&, GridPosition&, platform::Prompts&) {
    return false;
}
// Puts the whole path in name and leaves folder empty whatever separators it holds, e.g.
// "grids/a.gsb" gives folder "" and name "grids/a.gsb".
void splitGridPath(const std::string& path, std::string& folder, std::string& name) {
    folder.clear();
    name = path;
}
// Only the references are stored, so the three services must outlive the grid state.
GridState::GridState(platform::Prompts& prompts, platform::SettingsStore& settings,
                     platform::LogSink& log)
    : prompts_(prompts), settings_(settings), log_(log) {}
GridHandles GridState::handles() const {
    return {};
}
// The grid operations below change no member, so gridState stays kGridNotOpened and selectGridFile
// never reports a valid grid.
void GridState::loadGridSettings() {}
void GridState::openGridFile() {}
void GridState::readGridHeaders() {}
bool GridState::selectGridFile(bool) {
    return false;
}
void GridState::saveGridSettings(bool) {}
void GridState::writeGridSummary() {}
void GridState::exportGridFile() {}

}  // namespace zt::grid

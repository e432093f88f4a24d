// SPDX-License-Identifier: MIT
// An open grid file. It offers what the readers need of a C stream:
//
//   - a read position with rewind, seek and tell, sequential byte reads and
//     line reads (fgets-like: at most limit-1 characters, up to and including
//     the line end), and an error indicator that a failed or SHORT read sets
//     (a file that ends early is a read error here, never silently accepted);
//   - positioned reads of node records (readAt, readLineAt) that neither use
//     nor move the read position and may be used through a const file.
//
// Sequential reads go through a small buffer filled with pread, so opening a
// grid reads its headers and nothing else. Positioned reads come from a
// read-only memory map of the file when one could be made (pages are only
// touched when a node is read), otherwise from pread. Binary and ASCII
// ("text mode") files are read alike: this platform does not translate line
// ends, so the byte offsets of ASCII node lines are file offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace tesserant::grid {

class GridFile {
  public:
    // Opens the file read-only; nothing when it cannot be opened.
    static std::unique_ptr<GridFile> open(const std::string& path);
    ~GridFile();
    GridFile(const GridFile&) = delete;
    GridFile& operator=(const GridFile&) = delete;

    std::int64_t size() const { return size_; }

    // Sequential reading.
    void rewind();                   // position 0 and the error indicator cleared, as rewind() does
    bool seek(std::int64_t offset);  // false for a negative offset; may pass the end
    std::int64_t tell() const { return position_; }
    bool error() const { return error_; }
    void clearError() { error_ = false; }
    // Reads n bytes; a short read fills the rest with zeros, sets the error
    // indicator and returns false.
    bool read(void* out, std::size_t n);
    // Reads one line of at most limit-1 characters (the line end included
    // when it fits). False, with the error indicator set, when no character
    // could be read.
    bool readLine(std::string& line, std::size_t limit);

    // Positioned reading. readAt gives false (and fills zeros) when the n
    // bytes are not all inside the file. Node reads come here once per node
    // of every point, so a read from the map is inline.
    bool readAt(std::int64_t offset, void* out, std::size_t n) const {
        if (map_ != nullptr && offset >= 0 && offset <= size_ &&
            static_cast<std::int64_t>(n) <= size_ - offset) {
            std::memcpy(out, map_ + offset, n);
            return true;
        }
        return readAtUnmapped(offset, out, n);
    }
    // The mapped bytes from offset to end when all of them are in the map;
    // nothing otherwise (no map, or not wholly inside the file).
    const unsigned char* mappedBytes(std::int64_t offset, std::int64_t end) const {
        if (map_ != nullptr && offset >= 0 && offset <= end && end <= size_) {
            return reinterpret_cast<const unsigned char*>(map_) + offset;
        }
        return nullptr;
    }
    // The line starting at offset (at most limit-1 characters); false when
    // the offset is outside the file.
    bool readLineAt(std::int64_t offset, std::string& line, std::size_t limit) const;

  private:
    GridFile(int fd, std::int64_t size);
    bool fill();
    bool readAtUnmapped(std::int64_t offset, void* out, std::size_t n) const;

    int fd_ = -1;
    std::int64_t size_ = 0;
    const unsigned char* map_ = nullptr;  // whole file, when mapped
    std::int64_t position_ = 0;
    bool error_ = false;
    // Read-ahead buffer of the sequential reads.
    std::unique_ptr<unsigned char[]> buffer_;
    std::int64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
};

// Shared between the grid state that owns the current grid and the copies
// the transformation takes of it.
using SharedGridFile = std::shared_ptr<GridFile>;

}  // namespace tesserant::grid

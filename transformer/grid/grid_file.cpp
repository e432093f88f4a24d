// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tesserant::grid {

namespace {

// Each fill reads at most this many bytes, starting at the read position.
constexpr std::size_t kBufferSize = 8192;

// Reads exactly n bytes at offset unless the file ends first; gives the
// number of bytes read.
std::size_t preadFully(int fd, void* out, std::size_t n, std::int64_t offset) {
    std::size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    // pread may return fewer bytes than asked, so the loop keeps going until n bytes are read, the
    // file ends (0) or an error other than EINTR occurs; an interrupted call is simply retried.
    while (done < n) {
        ssize_t got = ::pread(fd, bytes + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

std::unique_ptr<GridFile> GridFile::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // If fstat itself fails, info stays zero-filled, S_ISDIR is false and the caller sees EINVAL.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The caller tells the user why from errno: a folder or a device is
        // no grid.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        // errno is set after close, so the caller reads this value and not whatever close left.
        errno = error;
        return nullptr;
    }
    // The size is taken once, here; every later bounds check and the map length use it.
    return std::unique_ptr<GridFile>(new GridFile(fd, static_cast<std::int64_t>(info.st_size)));
}

GridFile::GridFile(int fd, std::int64_t size)
    : fd_(fd), size_(size), buffer_(new unsigned char[kBufferSize]) {
    // An empty file is never mapped. A failed mmap is not an error either: map_ stays null and
    // positioned reads go through readAtUnmapped with pread.
    if (size_ > 0) {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_SHARED, fd_, 0);
        if (map != MAP_FAILED) {
            map_ = static_cast<const unsigned char*>(map);
            // Node reads jump about the file: no read-ahead around them.
            ::madvise(map, static_cast<std::size_t>(size_), MADV_RANDOM);
        }
    }
}

GridFile::~GridFile() {
    if (map_ != nullptr) {
        ::munmap(const_cast<unsigned char*>(map_), static_cast<std::size_t>(size_));
    }
    if (fd_ >= 0) ::close(fd_);
}

// The buffer is kept; if it still covers offset 0, the next read uses it without a pread.
void GridFile::rewind() {
    position_ = 0;
    error_ = false;
}

// A position past the end is accepted; the next read then fails when fill finds nothing there.
bool GridFile::seek(std::int64_t offset) {
    if (offset < 0) return false;
    position_ = offset;
    return true;
}

bool GridFile::fill() {
    bufferStart_ = position_;
    bufferLength_ = 0;
    // At or past the end, the buffer is left empty at the position and the caller stops.
    if (position_ >= size_) return false;
    bufferLength_ = preadFully(fd_, buffer_.get(), kBufferSize, position_);
    return bufferLength_ > 0;
}

bool GridFile::read(void* out, std::size_t n) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t done = 0;
    while (done < n) {
        // The buffer is refilled only when the position falls outside it, so a seek that stays
        // inside the buffered range costs no read.
        if (position_ < bufferStart_ ||
            position_ >= bufferStart_ + static_cast<std::int64_t>(bufferLength_)) {
            if (!fill()) break;
        }
        std::size_t at = static_cast<std::size_t>(position_ - bufferStart_);
        // With 8192 bytes buffered and at = 8190, a 10-byte read takes 2 bytes here, then refills
        // and takes the other 8.
        std::size_t take = std::min(n - done, bufferLength_ - at);
        std::memcpy(bytes + done, buffer_.get() + at, take);
        done += take;
        position_ += static_cast<std::int64_t>(take);
    }
    if (done < n) {
        std::memset(bytes + done, 0, n - done);
        error_ = true;
        return false;
    }
    return true;
}

bool GridFile::readLine(std::string& line, std::size_t limit) {
    line.clear();
    // With limit 5 on "abcdef\n", four characters "abcd" are read and the rest stays for the next
    // call; a limit below 2 reads nothing and fails.
    while (line.size() + 1 < limit) {
        if (position_ < bufferStart_ ||
            position_ >= bufferStart_ + static_cast<std::int64_t>(bufferLength_)) {
            if (!fill()) break;
        }
        char c = static_cast<char>(buffer_[static_cast<std::size_t>(position_ - bufferStart_)]);
        ++position_;
        line.push_back(c);
        if (c == '\n') break;
    }
    if (line.empty()) {
        error_ = true;
        return false;
    }
    return true;
}

bool GridFile::readAtUnmapped(std::int64_t offset, void* out, std::size_t n) const {
    // Writing the check as n > size_ - offset keeps offset + n from overflowing.
    if (offset < 0 || offset > size_ || static_cast<std::int64_t>(n) > size_ - offset) {
        std::memset(out, 0, n);
        return false;
    }
    std::size_t got = preadFully(fd_, out, n, offset);
    if (got < n) {
        std::memset(static_cast<unsigned char*>(out) + got, 0, n - got);
        return false;
    }
    return true;
}

bool GridFile::readLineAt(std::int64_t offset, std::string& line, std::size_t limit) const {
    line.clear();
    if (offset < 0 || offset >= size_ || limit < 2) return false;
    std::size_t most = limit - 1;
    if (static_cast<std::int64_t>(most) > size_ - offset) {
        most = static_cast<std::size_t>(size_ - offset);
    }
    char chunk[256];
    const char* text = nullptr;
    if (map_ != nullptr) {
        text = reinterpret_cast<const char*>(map_ + offset);
    } else {
        // Without a map the line is cut to the 256-byte chunk, whatever limit allows.
        if (most > sizeof chunk) most = sizeof chunk;
        most = preadFully(fd_, chunk, most, offset);
        text = chunk;
    }
    const void* end = std::memchr(text, '\n', most);
    std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) + 1 : most;
    line.assign(text, length);
    return length > 0;
}

}  // namespace tesserant::grid

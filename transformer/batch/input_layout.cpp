// SPDX-License-Identifier: MIT
#include "transformer/batch/input_layout.h"

#include <sys/stat.h>

#include <fstream>

#include "transformer/formats/table_detect.h"

namespace tesserant::batch {

namespace {

// Enough for a header row and the rows looked at after it.
constexpr std::size_t kHeadBytes = 64 * 1024;

}  // namespace

bool inputLooksLikeTable(const std::string& path, const tesserant::formats::ColumnChoice& choice) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return tesserant::formats::looksLikeTable(head, choice);
}

}  // namespace tesserant::batch

// SPDX-License-Identifier: MIT
#include "transformer/formats/grid_source_datum.h"

#include <fstream>

namespace tesserant::formats {

std::string gridSourceDatum(const std::string& path) {
    // The overview header comes first in both layouts: binary records of a
    // name and an 8-byte value, or text lines "SYSTEM_F AGD66".
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t at = head.find("SYSTEM_F");
    if (at == std::string::npos) return "";
    at += 8;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t')) ++at;
    std::string value;
    while (at < head.size() && value.size() < 8 && head[at] > ' ' && head[at] < 127)
        value += head[at++];
    return value;
}

}  // namespace tesserant::formats

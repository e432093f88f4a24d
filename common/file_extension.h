// SPDX-License-Identifier: MIT
// The extension of a file name or path, in lower case: what follows the last
// dot of its last component ("" when there is none). The programs choose
// grid and point-file layouts by it.
#pragma once

#include <cctype>
#include <string>

namespace common {

inline std::string lowerExtension(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace common

// SPDX-License-Identifier: MIT
// What the calculator's fuzz targets share: a fixed clock for the lists'
// time stamps, and a fresh temporary working folder for the output files
// that the inputs name, removed when the run ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace fuzzzonark {

inline std::tm fixedTime() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_wday = 1;
    t.tm_hour = 15;
    t.tm_min = 7;
    return t;
}

inline std::string& workFolder() {
    static std::string folder;
    return folder;
}

inline void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder(), ignored);
}

// Makes a folder from `pattern` (ending in XXXXXX) and works in it.
inline void enterWorkFolder(std::string pattern) {
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    workFolder() = pattern;
    std::atexit(removeWorkFolder);
}

}  // namespace fuzzzonark

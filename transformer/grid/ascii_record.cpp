// SPDX-License-Identifier: MIT
#include "transformer/grid/ascii_record.h"

#include <cstdlib>
#include <cstring>

namespace tesserant::grid {

long asciiLong(const std::string& line) {
    if (line.size() <= 8) return 0;
    const char* text = line.c_str() + 8;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return end == text ? 0 : value;
}

double asciiDouble(const std::string& line) {
    if (line.size() <= 8) return 0;
    const char* text = line.c_str() + 8;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end == text ? 0 : value;
}

void asciiText(const std::string& line, char value[9]) {
    std::memset(value, 0, 9);
    if (line.size() > 8) line.copy(value, 8, 8);
}

double asciiField(const std::string& line, int field) {
    std::size_t start = static_cast<std::size_t>(field) * 10;
    if (start >= line.size()) return 0;
    char text[11] = {};
    line.copy(text, 10, start);
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end == text ? 0 : value;
}

}  // namespace tesserant::grid

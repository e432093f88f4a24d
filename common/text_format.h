// SPDX-License-Identifier: MIT
// printf-style formatting into a std::string.
//
// The programs' messages, prompts and output lines are printf formats with
// exact widths and precisions; keeping them as formats (checked by the
// compiler's format attribute) is the surest way to reproduce them.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace common {

__attribute__((format(printf, 1, 2))) inline std::string format(const char* fmt, ...) {
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

}  // namespace common

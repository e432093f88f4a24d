// SPDX-License-Identifier: MIT
// The keys a terminal sends as escape sequences: the arrows, Home, End and
// Delete in the forms xterm, the Linux console, tmux and screen use (Esc [ D,
// Esc O D, Esc [ 1 ~ and the like, with or without modifier numbers).
#pragma once

#include <string_view>

namespace zonark::console {

// Whether the bytes after Esc make a whole sequence: Esc [ ends with a byte
// from @ to ~, Esc O with the one byte after it, any other byte at once.
bool isWholeSequence(std::string_view afterEsc);

// The key code (kKeyLeft, ...) of a whole sequence; kKeyOther for one that
// names no editing key.
int keyOfSequence(std::string_view afterEsc);

}  // namespace zonark::console

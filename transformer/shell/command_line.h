// SPDX-License-Identifier: MIT
// The desktop program's own command-line options, answered before any
// window (or display connection) is made: --version and --help. Every other
// argument is left to Qt (-platform, -style, ...).
#pragma once

#include <optional>
#include <ostream>

namespace tesserant::shell {

// The exit status when an option was answered on `out`; none when the
// program is to start its window.
std::optional<int> answerInfoOptions(int argc, const char* const argv[], std::ostream& out);

}  // namespace tesserant::shell

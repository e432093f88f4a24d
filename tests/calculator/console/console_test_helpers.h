// SPDX-License-Identifier: MIT
// A calculator on a virtual screen, fed from a string, with a fixed clock.
#pragma once

#include <sstream>
#include <string>

#include "calculator/console/calculator.h"
#include "calculator/console/virtual_screen.h"

namespace zonark::console::testing {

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

struct VirtualRun {
    explicit VirtualRun(const std::string& input = "")
        : in(input), calc(screen, in, screen.stream(), fixedTime) {
        setMode(calc, Mode::Mga);
    }
    void feed(const std::string& input) {
        in.clear();
        in.str(input);
        calc.input.endOfInput = false;
    }

    VirtualScreen screen;
    std::istringstream in;
    Calculator calc;
};

}  // namespace zonark::console::testing

// SPDX-License-Identifier: MIT
// Running the calculator's options in tests: one option at a time on a
// virtual screen, or a whole command file through the main loop with the
// output file in a temporary folder and a fixed clock.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calculator/console/calculator.h"
#include "calculator/console/options.h"
#include "calculator/console/virtual_screen.h"
#include "tests/calculator/console/console_test_helpers.h"

namespace zonark::console::optiontest {

// Monday 14 December 2026, 3:07 pm.
inline std::tm fixedClock() {
    return testing::fixedTime();
}

// The sub-number the main loop hands to an option.
inline int subNumberOf(int option) {
    if (option <= 3) return option;
    if (option <= 7) return option - 3;
    if (option <= 9) return option - 7;
    if (option <= 13) return option - 9;
    return option - 13;
}

// A calculator whose input is given option by option.
struct Session {
    explicit Session(Mode mode = Mode::Mga) : calc(screen, in, screen.stream(), fixedClock) {
        setMode(calc, mode);
    }

    // Runs an option with `lines` as everything typed at its prompts. True
    // when it completed.
    bool run(int option, const std::string& lines) {
        in.clear();
        in.str(lines);
        calc.input.endOfInput = false;
        calc.settings.lastOption = option;
        calc.result.clear();
        return runOption(calc, option, subNumberOf(option));
    }

    // Result line i (0 the title).
    const std::string& line(int i) const { return calc.result.lines[static_cast<size_t>(i)]; }
    int last() const { return calc.result.last; }

    VirtualScreen screen;
    std::istringstream in;
    Calculator calc;
};

// A file in the temporary folder, removed when the object goes.
struct TempFile {
    explicit TempFile(const std::string& name) {
        static int serial = 0;
        path =
            std::filesystem::temp_directory_path() /
            ("zonark_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + "_" + name);
        std::filesystem::remove(path);
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::string text() const {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream all;
        all << file.rdbuf();
        return all.str();
    }

    std::filesystem::path path;
};

// A whole run of the program on a command file, output to a temporary file.
struct ProgramRun {
    // Runs `commands` after an F line naming the output file; the screen
    // stays readable afterwards.
    explicit ProgramRun(const std::string& commands)
        : file("out.lst"),
          in("F " + file.path.string() + "\n" + commands),
          calc(screen, in, screen.stream(), fixedClock) {
        status = runCalculator(calc);
    }
    std::string output() const { return file.text(); }

    TempFile file;
    VirtualScreen screen;
    std::istringstream in;
    Calculator calc;
    int status = -1;
};

// A result block as the output file holds it.
inline std::string printedBlock(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + " \n";
    return text + "\n\n";
}

}  // namespace zonark::console::optiontest

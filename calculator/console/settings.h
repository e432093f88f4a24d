// SPDX-License-Identifier: MIT
// The settings of a calculator run and the block of the last result.
#pragma once

#include <array>
#include <fstream>
#include <string>

namespace zonark::console {

// Which datum and map grid every computation uses; the value is the datum
// code handed to selectDatum.
enum class Mode { Amg = 66, Mga = 94 };

inline constexpr int kOutputNameMax = 79;
// The output name that means no output file.
inline const std::string kNoOutputName = "nowhere";

struct CalculatorSettings {
    Mode mode = Mode::Mga;
    int defaultAmgZone = 55;  // 0 means no default zone
    int defaultMgaZone = 55;
    double defaultIsgZone = 55.2;  // AMG mode only
    int defaultHeight = 0;         // metres, 0 to 2500
    std::string outputName = kNoOutputName;
    std::ofstream outputFile;  // open only while results go to a file
    bool autoPrint = false;
    int lastOption = -1;  // -1 none chosen yet, 0 finish
    bool inputIsConsole = false;
    bool unlisted = false;  // points offered to the store since the last list

    bool isAmg() const { return mode == Mode::Amg; }
    int datumCode() const { return static_cast<int>(mode); }
    // "AMG" or "MGA": the first three letters of the grid result lines.
    const char* gridLabel() const { return isAmg() ? "AMG" : "MGA"; }
    // "AGD66" or "GDA94".
    const char* datumName() const { return isAmg() ? "AGD66" : "GDA94"; }
    int defaultZone() const { return isAmg() ? defaultAmgZone : defaultMgaZone; }
    bool hasOutputFile() const { return outputFile.is_open(); }
};

// The lines a computation leaves for display and printing: line 0 the title,
// line 1 a single blank, result lines from 2. `last` is the index of the last
// line in use, -1 when there is no result.
struct ResultBlock {
    static constexpr int kLines = 8;
    static constexpr size_t kLineMax = 79;

    std::array<std::string, kLines> lines;
    int last = -1;

    void clear() { last = -1; }
    // Starts a block: the title on line 0 and the blank line 1.
    void begin(const std::string& title) {
        last = -1;
        add(title);
        add(" ");
    }
    // Appends a line (cut to 79 characters); lines beyond the eighth are
    // dropped.
    void add(const std::string& line) {
        if (last + 1 >= kLines) return;
        ++last;
        lines[static_cast<size_t>(last)] = line.substr(0, kLineMax);
    }
};

}  // namespace zonark::console

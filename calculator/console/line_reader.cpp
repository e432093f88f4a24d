// SPDX-License-Identifier: MIT
#include "calculator/console/line_reader.h"

#include <string>

#include "calculator/console/calculator.h"
#include "calculator/console/line_editor.h"
#include "calculator/console/recall_pages.h"
#include "common/text_format.h"

namespace zonark::console {
namespace {

bool isSeparator(char ch) {
    return ch == ',' || ch == '+' || ch == '/' || ch == '*';
}

// Clears the screen below the prompt, shows the remembered option and every
// prompt answered so far, then the current prompt: the screen as it stood
// before a selection page took it over.
void rebuildScreen(Calculator& calc) {
    calc.screen.clearFrom(13, 0);
    calc.out << common::format("Select option -  %d\n\n", calc.settings.lastOption);
    const auto& prompts = calc.input.prompts;
    int index = calc.input.promptIndex;
    for (int i = 0; i < index && static_cast<size_t>(i) < prompts.size(); ++i) {
        calc.out << prompts[static_cast<size_t>(i)] << "\n";
    }
    if (index >= 0 && static_cast<size_t>(index) < prompts.size()) {
        calc.out << prompts[static_cast<size_t>(index)];
    }
}

}  // namespace

bool readRawLine(Calculator& calc) {
    std::string& line = calc.input.line;
    line.clear();
    calc.out.flush();
    // At the console the line is typed and corrected on the screen itself;
    // a command file is read as it stands.
    bool typed = calc.settings.inputIsConsole && calc.screen.editsLines();
    if (calc.input.endOfInput ||
        !(typed ? editLine(calc.screen, calc.out, calc.input.history, line, kInputLineMax)
                : static_cast<bool>(std::getline(calc.in, line)))) {
        calc.input.endOfInput = true;
        line.clear();
        return false;
    }
    // A command file written with CRLF line ends reads as one with LF ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kInputLineMax) line.resize(kInputLineMax);
    // Control characters never reach the screen or a file name as such.
    for (char& ch : line) {
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) ch = ' ';
    }
    return true;
}

namespace {

bool readAnswer(Calculator& calc, RecallForm form, bool translateSeparators) {
    std::string& line = calc.input.line;
    for (;;) {
        calc.input.recalledForm = RecallForm::None;
        bool handedOver = calc.input.handedOver;
        if (calc.settings.inputIsConsole && !handedOver) calc.screen.discardTypeAhead();
        calc.screen.clearToEndOfLine();
        bool ended = false;
        if (handedOver) {
            calc.out << line;
        } else {
            ended = !readRawLine(calc);
        }
        calc.input.handedOver = false;
        calc.screen.clearToEndOfScreen();
        if (line.empty()) line.assign(1, ' ');
        if (ended) return false;
        if (line[0] == '"') continue;

        if (form != RecallForm::None && line[0] == '*') {
            line[0] = '?';
            if (line.size() > 1 && line[1] == '*') {
                Mode mode = calc.settings.mode;
                line = common::format("?%d", calc.store.count(recallTable(form), mode));
            }
        }
        for (size_t i = 1; translateSeparators && i < line.size(); ++i) {
            if (isSeparator(line[i])) line[i] = ' ';
        }
        if (form != RecallForm::None && line[0] == '?') {
            selectForRecall(calc, form);
            rebuildScreen(calc);
            if (line == "?") continue;
            calc.out << line << "\n";
        }
        return true;
    }
}

}  // namespace

bool readDataLine(Calculator& calc, RecallForm form) {
    return readAnswer(calc, form, true);
}

bool readNameLine(Calculator& calc) {
    return readAnswer(calc, RecallForm::None, false);
}

void reportBadEntry(Calculator& calc) {
    calc.screen.clearFrom(20, 0);
    calc.out << common::format("Error - %c  %s", '\a', calc.input.line.c_str());
    calc.input.line.clear();
    calc.input.recalledForm = RecallForm::None;
}

bool takeOptionArgument(Calculator& calc) {
    std::string& line = calc.input.line;
    size_t start = line.empty() ? 0 : 1;
    while (start < line.size() && static_cast<unsigned char>(line[start]) < 33) ++start;
    line.erase(0, start);
    calc.input.handedOver = false;
    return !line.empty();
}

void setPrompts(Calculator& calc, std::vector<std::string> prompts, int index) {
    calc.input.prompts = std::move(prompts);
    calc.input.promptIndex = index;
}

}  // namespace zonark::console

#include "calculator/console/line_reader.h"

#include "calculator/console/calculator.h"

namespace zonark::console {

bool readRawLine(Calculator& calc) {
    calc.input.line.clear();
    return false;
}

bool readDataLine(Calculator& calc, RecallForm) {
    calc.input.line = " ";
    return false;
}

void reportBadEntry(Calculator& calc) {
    calc.input.line.clear();
}

bool takeOptionArgument(Calculator& calc) {
    calc.input.line.clear();
    return false;
}

void setPrompts(Calculator& calc, std::vector<std::string> prompts, int index) {
    calc.input.prompts = std::move(prompts);
    calc.input.promptIndex = index;
}

}  // namespace zonark::console

// SPDX-License-Identifier: MIT
// zonark: the console calculator for AMG and MGA coordinates.
#include <iostream>

#include "calculator/console/calculator.h"

int main() {
    zonark::console::TerminalScreen screen(std::cout);
    zonark::console::Calculator calc(screen, std::cin, std::cout);
    int status = zonark::console::runCalculator(calc);
    std::cout.flush();
    return status;
}

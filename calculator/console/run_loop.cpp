#include "calculator/console/run_loop.h"

#include "calculator/console/calculator.h"

namespace zonark::console {

std::tm systemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void setMode(Calculator& calc, Mode mode) {
    calc.settings.mode = mode;
    geodesy::selectDatum(calc.settings.datumCode());
}

void drawMenu(Calculator&) {}

void writeStatusLine(Calculator&) {}

int runCalculator(Calculator& calc) {
    setMode(calc, Mode::Mga);
    return 0;
}

}  // namespace zonark::console

// SPDX-License-Identifier: MIT
// The calculator's whole input path: the bytes are the keyboard (or command
// file) of a run on the virtual screen, from the option prompt through the
// data line reader into every option and letter option. Every '/' becomes
// '_' so that an output file named by the input stays in the working folder,
// a fresh temporary folder (so give the corpus and artifact paths as absolute
// paths, as scripts/run-fuzz does).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "calculator/console/calculator.h"
#include "calculator/console/virtual_screen.h"

namespace {

std::tm fixedTime() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_wday = 1;
    t.tm_hour = 15;
    t.tm_min = 7;
    return t;
}

// Bounds the work of one input.
constexpr std::size_t kMaxInput = 4096;

}  // namespace

// The working folder of the run, removed with what the inputs wrote to it
// when the run ends.
std::string workFolder;

void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/fuzz_zonark_XXXXXX";
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    workFolder = folder;
    std::atexit(removeWorkFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text) {
        if (c == '/') c = '_';
    }
    zonark::console::VirtualScreen screen;
    std::istringstream in(text);
    zonark::console::Calculator calc(screen, in, screen.stream(), fixedTime);
    zonark::console::setMode(calc, zonark::console::Mode::Mga);
    zonark::console::runCalculator(calc);
    return 0;
}

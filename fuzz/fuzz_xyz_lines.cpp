// SPDX-License-Identifier: MIT
// The plain coordinate stream: every line read, its numbers parsed and
// moved (GDA94 to GDA2020, no grid needed), and written back. The first
// byte chooses map grid lines (bit 0), ellipsoidal heights (bit 1) and one
// thread or three (bit 2). Checks: one output line for every input line (a
// byte-order mark before the first is left off), and no more points counted
// than lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "transformer/datum/datum_chain.h"
#include "transformer/formats/xyz_run.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"

namespace {

std::shared_ptr<const tesserant::datum::DatumChain> chain(tesserant::datum::DatumId from,
                                                          tesserant::datum::DatumId to,
                                                          bool ellipsoidal) {
    tesserant::datum::ChainSettings settings;
    settings.from = from;
    settings.to = to;
    settings.ellipsoidalHeight = ellipsoidal;
    auto made = tesserant::datum::DatumChain::make(settings);
    return std::make_shared<const tesserant::datum::DatumChain>(
        std::get<tesserant::datum::DatumChain>(std::move(made)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    using tesserant::datum::DatumId;
    const bool ellipsoidal = data[0] & 2;
    auto choice = std::make_shared<tesserant::formats::ChainChoice>();
    choice->ellipsoidalHeight = ellipsoidal;
    auto sides = std::make_shared<tesserant::DatumSides>();
    sides->first = DatumId::Gda94;
    sides->second = DatumId::Gda2020;
    sides->forward = chain(DatumId::Gda94, DatumId::Gda2020, ellipsoidal);
    sides->reverse = chain(DatumId::Gda2020, DatumId::Gda94, ellipsoidal);

    tesserant::formats::FormatSettings settings;
    settings.mapGrid = data[0] & 1;
    settings.threads = data[0] & 4 ? 3 : 1;
    settings.chain = choice;
    settings.sides = sides;
    tesserant::platform::FakePrompts prompts;
    tesserant::platform::MemoryLog log(prompts);
    const tesserant::formats::ShiftServices services{{}, prompts, log};

    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream in(bytes);
    std::ostringstream out;
    tesserant::formats::FormatCounts counts;
    std::string error;
    if (!tesserant::formats::runXyz(settings, services, in, out, counts, error)) __builtin_trap();
    const std::string written = out.str();
    // A byte-order mark is no part of the first line.
    const std::string_view text =
        std::string_view(bytes).substr(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
    const auto lines =
        std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n' ? 1 : 0);
    if (std::count(written.begin(), written.end(), '\n') != lines) __builtin_trap();
    if (counts.successes + counts.failures > lines) __builtin_trap();
    return 0;
}

// SPDX-License-Identifier: MIT
#include "common/text_format.h"
#include "transformer/formats/format_run.h"

namespace tesserant::formats {

bool someHeightReduced(const FormatCounts& counts, const char* noun, std::string& error) {
    if (counts.successes == 0 || counts.withoutHeight != counts.successes) return true;
    error = common::format(
        "none of the %lld %s has a height for the geoid model: nothing was reduced (the "
        "heights are the value after a line's coordinates, a table's height column, a layer's Z)",
        static_cast<long long>(counts.successes), noun);
    return false;
}

}  // namespace tesserant::formats

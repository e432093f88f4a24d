// SPDX-License-Identifier: MIT
#include "transformer/formats/xyz_run.h"

#include <string_view>
#include <vector>

#include "common/text_format.h"

namespace tesserant::formats {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next blank-separated word from `at`; `at` moves past it.
std::string_view nextWord(std::string_view line, size_t& at) {
    while (at < line.size() && isBlank(line[at])) ++at;
    size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    return line.substr(start, at - start);
}

}  // namespace

bool runXyz(const FormatSettings& s, PointShifter& shifter, std::istream& in, std::ostream& out,
            FormatCounts& counts, std::string& error) {
    const size_t words = s.mapGrid ? 3 : 2;
    const bool moveHeights = s.chain && s.chain->ellipsoidalHeight;
    std::string line, result;
    std::int64_t lineNumber = 0;
    ShiftedPoint shifted;
    while (std::getline(in, line)) {
        ++lineNumber;
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        std::string_view text(line);
        size_t at = 0;
        std::string_view first = nextWord(text, at);
        result.clear();
        if (first.empty() || first.front() == '#') {
            result = line;
        } else {
            std::vector<std::string_view> values{first};
            while (values.size() < words) values.push_back(nextWord(text, at));
            double v[3] = {0, 0, 0};
            bool ignored = false;
            std::string reason;
            for (size_t i = 0; i < words && reason.empty(); ++i) {
                if (!parseDecimal(values[i], false, v[i], ignored)) {
                    static const char* geographic[] = {"no latitude", "no longitude"};
                    static const char* grid[] = {"no easting", "no northing", "no zone"};
                    reason = s.mapGrid ? grid[i] : geographic[i];
                }
            }
            if (reason.empty() && s.mapGrid && v[2] != static_cast<int>(v[2])) reason = "no zone";
            // A 3D datum chain moves the height, the number after the
            // coordinates when there is one.
            double height = kNoHeight;
            size_t afterHeight = at;
            if (moveHeights) {
                std::string_view word = nextWord(text, afterHeight);
                if (word.empty() || !parseDecimal(word, false, height, ignored)) {
                    height = kNoHeight;
                    afterHeight = at;
                }
            }
            if (reason.empty()) {
                bool ok = s.mapGrid
                              ? shifter.shiftMapGrid(s.direction, v[0], v[1],
                                                     static_cast<int>(v[2]), shifted, height)
                              : shifter.shiftGeographic(s.direction, v[0], v[1], shifted, height);
                if (!ok) reason = shifted.reason;
            }
            if (reason.empty()) {
                appendDecimal(result, shifted.first, s.mapGrid ? 3 : 9);
                result += ' ';
                appendDecimal(result, shifted.second, s.mapGrid ? 3 : 9);
                if (s.mapGrid) result += ' ' + std::to_string(shifted.zone);
                if (height != kNoHeight) {
                    result += ' ';
                    appendDecimal(result, shifted.height, 3);
                    at = afterHeight;
                }
                ++counts.successes;
            } else {
                result += s.mapGrid ? "* * *" : "* *";
                ++counts.failures;
                if (s.reportFailure)
                    s.reportFailure(common::format(
                        "line %lld: %s", static_cast<long long>(lineNumber), reason.c_str()));
            }
            // The height and anything else, as they were.
            result.append(text.substr(at));
        }
        if (cr) result += '\r';
        result += '\n';
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
        if (!out.good()) break;
        if (s.stopRequested && s.stopRequested()) {
            counts.interrupted = true;
            break;
        }
    }
    if (!out.flush()) {
        error = "the output could not be written";
        return false;
    }
    return true;
}

}  // namespace tesserant::formats

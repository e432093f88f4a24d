// SPDX-License-Identifier: MIT
#include "transformer/formats/xyz_run.h"

#include <string_view>
#include <vector>

#include "common/text_format.h"
#include "transformer/formats/record_chunks.h"
#include "transformer/formats/row_blocks.h"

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

// The lines of one block: each read, moved and written as its own text.
void xyzLines(const FormatSettings& s, RowBlock& b, PointShifter& shifter) {
    const size_t words = s.mapGrid ? 3 : 2;
    const bool moveHeights = s.chain && s.chain->ellipsoidalHeight;
    std::string& result = b.output;
    std::string reason;
    ShiftedPoint shifted;
    std::int64_t lineNumber = b.firstLine - 1;
    const std::string_view input(b.input);
    size_t start = 0;
    while (start < input.size()) {
        ++lineNumber;
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view text = input.substr(start, end - start);
        start = end + 1;
        const bool cr = !text.empty() && text.back() == '\r';
        if (cr) text.remove_suffix(1);
        size_t at = 0;
        std::string_view first = nextWord(text, at);
        RowBlock::Outcome outcome = RowBlock::Outcome::Kept;
        if (first.empty() || first.front() == '#') {
            result += text;
        } else {
            std::string_view values[3] = {first, {}, {}};
            for (size_t i = 1; i < words; ++i) values[i] = nextWord(text, at);
            double v[3] = {0, 0, 0};
            bool ignored = false;
            reason.clear();
            for (size_t i = 0; i < words && reason.empty(); ++i) {
                if (!parseDecimal(values[i], false, v[i], ignored)) {
                    static const char* geographic[] = {"no latitude", "no longitude"};
                    static const char* grid[] = {"no easting", "no northing", "no zone"};
                    reason = s.mapGrid ? grid[i] : geographic[i];
                }
            }
            int zone = 0;
            if (reason.empty() && s.mapGrid && !wholeNumber(v[2], zone)) reason = "no zone";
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
                              ? shifter.shiftMapGrid(s.direction, v[0], v[1], zone, shifted, height)
                              : shifter.shiftGeographic(s.direction, v[0], v[1], shifted, height);
                if (!ok) reason = shifted.reason;
            }
            if (reason.empty()) {
                appendDecimal(result, shifted.first, s.mapGrid ? 3 : 9);
                result += ' ';
                appendDecimal(result, shifted.second, s.mapGrid ? 3 : 9);
                if (s.mapGrid) {
                    result += ' ';
                    result += std::to_string(shifted.zone);
                }
                if (height != kNoHeight) {
                    result += ' ';
                    appendDecimal(result, shifted.height, 3);
                    at = afterHeight;
                }
                outcome = RowBlock::Outcome::Moved;
            } else {
                result += s.mapGrid ? "* * *" : "* *";
                outcome = RowBlock::Outcome::Failed;
                b.reportFailure(common::format("line %lld: %s", static_cast<long long>(lineNumber),
                                               reason.c_str()));
            }
            // The height and anything else, as they were.
            result += text.substr(at);
        }
        if (cr) result += '\r';
        result += '\n';
        b.endRow(outcome);
    }
}

}  // namespace

bool runXyz(const FormatSettings& s, const ShiftServices& services, std::istream& in,
            std::ostream& out, FormatCounts& counts, std::string& error) {
    RecordChunks chunks(in, false);
    if (s.lineByLine) chunks.readLineByLine();
    return runRowBlocks(s, services, chunks, 1, out, counts, error,
                        [&s](RowBlock& b, PointShifter& shifter) { xyzLines(s, b, shifter); });
}

}  // namespace tesserant::formats

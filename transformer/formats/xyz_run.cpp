// SPDX-License-Identifier: MIT
#include "transformer/formats/xyz_run.h"

#include <cmath>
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

// What every line is read and written with.
struct StreamLayout {
    std::shared_ptr<const engine::Transformer> transformer;
    bool sourceMapGrid = false;
    bool zoneWord = false;  // map grid lines carry their zone
    bool targetMapGrid = false;
    bool heights = false;  // the transformation moves heights
    bool geoid = false;    // through a geoid model
};

// The lines of one block: each read, moved and written as its own text.
void xyzLines(const StreamLayout& l, RowBlock& b) {
    const size_t words = l.sourceMapGrid && l.zoneWord ? 3 : 2;
    const engine::Transformer& transformer = *l.transformer;
    std::string& result = b.output;
    std::string reason;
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
                    reason = l.sourceMapGrid ? grid[i] : geographic[i];
                }
            }
            int zone = 0;
            if (reason.empty() && words == 3 && !wholeNumber(v[2], zone)) reason = "no zone";
            // Moving heights take the number after the coordinates when
            // there is one.
            double height = engine::kNoValue;
            size_t afterHeight = at;
            if (l.heights) {
                std::string_view word = nextWord(text, afterHeight);
                if (word.empty() || !parseDecimal(word, false, height, ignored)) {
                    height = engine::kNoValue;
                    afterHeight = at;
                }
            }
            engine::PointResult r;
            if (reason.empty()) {
                r = transformer.transform(engine::Coordinate{v[0], v[1], height, zone});
                if (r.status != engine::Status::Ok) reason = engine::reasonText(r.reason);
            }
            if (reason.empty()) {
                appendDecimal(result, r.position.a, l.targetMapGrid ? 3 : 9);
                result += ' ';
                appendDecimal(result, r.position.b, l.targetMapGrid ? 3 : 9);
                if (l.targetMapGrid) {
                    result += ' ';
                    result += std::to_string(r.position.zone);
                }
                if (!std::isnan(height)) {
                    result += ' ';
                    appendDecimal(result, r.position.h, 3);
                    at = afterHeight;
                }
                outcome = l.geoid && std::isnan(height) ? RowBlock::Outcome::MovedWithoutHeight
                                                        : RowBlock::Outcome::Moved;
            } else {
                result += l.targetMapGrid ? "* * *" : "* *";
                // A height that was to move is not passed on as it was.
                if (!std::isnan(height)) {
                    result += " *";
                    at = afterHeight;
                }
                outcome = RowBlock::Outcome::Failed;
                b.reportFailure(common::format("line %lld: %s", static_cast<long long>(lineNumber),
                                               reason.c_str()));
            }
            // The rest of the line (a height that does not move among it),
            // as it was.
            result += text.substr(at);
        }
        if (cr) result += '\r';
        result += '\n';
        b.endRow(outcome);
    }
}

}  // namespace

bool runXyz(const FormatSettings& s, std::istream& in, std::ostream& out, FormatCounts& counts,
            std::string& error) {
    const TransformChoice& choice = *s.choice;
    StreamLayout l;
    l.sourceMapGrid = choice.fromIsName ? s.mapGrid : choice.from.isMapGrid();
    std::optional<engine::Crs> source = sourceFor(choice, l.sourceMapGrid, error);
    if (!source) return false;
    engine::Made made = transformerFor(choice, *source);
    if (!made) {
        error = made.message;
        return false;
    }
    l.transformer = made.transformer;
    l.zoneWord = source->zone() == 0;
    l.targetMapGrid = l.transformer->target().isMapGrid();
    l.heights = movesHeights(*l.transformer);
    l.geoid = l.transformer->geoid() != nullptr;
    RecordChunks chunks(in, false);
    if (s.lineByLine) chunks.readLineByLine();
    if (!runRowBlocks(s, chunks, 1, out, counts, error, [&l](RowBlock& b) { xyzLines(l, b); })) {
        return false;
    }
    return someHeightReduced(counts, "points", error);
}

}  // namespace tesserant::formats

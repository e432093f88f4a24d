// SPDX-License-Identifier: MIT
// The table and stream runs on several threads: the input cut into chunks
// of whole records on the calling thread, each chunk's records split,
// moved (by the one Transformer all threads share) and written out as text
// by a worker, and the chunks' text written in input order on the calling
// thread. Each row's failure report is recorded with the row and replayed
// in order, so a run writes the same output and messages on any number of
// threads. With one thread the same code runs without starting any.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ordered_blocks.h"
#include "transformer/formats/format_run.h"
#include "transformer/formats/record_chunks.h"
#include "transformer/workflow/point_block.h"

namespace tesserant::formats {

struct RowBlock {
    // MovedWithoutHeight: moved, in a run through a geoid model, with no
    // height for the model.
    enum class Outcome : std::uint8_t { Kept, Moved, MovedWithoutHeight, Failed };
    struct Row {
        std::size_t outputEnd;
        std::size_t effectsEnd;
        Outcome outcome;
    };

    std::string input;  // whole records
    std::int64_t firstLine = 1;
    std::string output;
    std::vector<Row> rows;
    // Each failure report (kind Result), in the order they came.
    PointBlock effects;
    // Why the input cannot be read on from this block (a record no table
    // holds): it ends the run.
    std::string fatal;

    void endRow(Outcome outcome) {
        rows.push_back({output.size(), effects.effects.size(), outcome});
    }
    void reportFailure(std::string_view text) { effects.add(PointEffect::Result, text); }
};

// Runs `work(RowBlock&)` over the chunks: it appends each
// record's output text and ends each record with endRow. `firstLine` is
// the line the chunks start on. False with `error` set when the output
// cannot be written or the input not read to its end.
template <class Work>
bool runRowBlocks(const FormatSettings& s, RecordChunks& chunks, std::int64_t firstLine,
                  std::ostream& out, FormatCounts& counts, std::string& error, Work&& work) {
    // Blocks read ahead per thread: enough to keep every thread busy, few
    // enough to keep memory small.
    constexpr std::size_t kBlocksPerThread = 4;
    // Lines typed at a terminal: each answered before the next is read,
    // which is one block at a time.
    const int threads = s.lineByLine ? 1 : std::max(1, s.threads);
    std::int64_t nextLine = firstLine;
    auto read = [&](RowBlock& b) {
        b.fatal.clear();
        if (!chunks.next(b.input)) return false;
        if (chunks.overlong()) b.fatal = overlongRecordText(nextLine);
        b.firstLine = nextLine;
        nextLine += std::count(b.input.begin(), b.input.end(), '\n');
        return true;
    };
    auto transform = [&](RowBlock& b) {
        b.output.clear();
        b.rows.clear();
        b.effects.clearResults();
        if (b.fatal.empty()) work(b);
    };
    bool outputFailed = false;
    std::string fatal;
    auto write = [&](RowBlock& b) {
        if (!b.fatal.empty()) {
            fatal = b.fatal;
            return false;
        }
        std::size_t next = 0;
        for (const RowBlock::Row& row : b.rows) {
            for (; next < row.effectsEnd; ++next) {
                const PointEffect& e = b.effects.effects[next];
                if (e.kind == PointEffect::Result && s.reportFailure) {
                    s.reportFailure(std::string(b.effects.text(e)));
                }
            }
            if (row.outcome == RowBlock::Outcome::Moved) ++counts.successes;
            if (row.outcome == RowBlock::Outcome::MovedWithoutHeight) {
                ++counts.successes;
                ++counts.withoutHeight;
            }
            if (row.outcome == RowBlock::Outcome::Failed) ++counts.failures;
            if (s.stopRequested && s.stopRequested()) {
                counts.interrupted = true;
                out.write(b.output.data(), static_cast<std::streamsize>(row.outputEnd));
                outputFailed = !out.good();
                return false;
            }
        }
        out.write(b.output.data(), static_cast<std::streamsize>(b.output.size()));
        outputFailed = !out.good();
        return !outputFailed;
    };
    common::runOrderedBlocks<RowBlock>(
        threads, kBlocksPerThread * static_cast<std::size_t>(threads), read, transform, write);
    if (!fatal.empty()) {
        error = fatal;
        return false;
    }
    if (outputFailed || !out.flush()) {
        error = "the output could not be written";
        return false;
    }
    if (chunks.failed()) {
        error = "the input could not be read to its end";
        return false;
    }
    return true;
}

}  // namespace tesserant::formats

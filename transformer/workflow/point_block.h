// SPDX-License-Identifier: MIT
// A block of point lines transformed away from the run's own thread. What
// transforming a line would do to the log, the message boxes and the output
// is recorded in order, and the run replays it line by line on its own
// thread, so a run on several threads writes exactly what a run on one
// writes: the same output lines, the same log lines, the same boxes, in the
// same order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"

namespace tesserant {

struct PointEffect {
    enum Kind : std::uint8_t {
        Log,      // appendToLog(text)
        Report,   // reportAndLog(text, icon)
        Message,  // prompts.showMessage(text, icon)
        Result,   // a point's result: code, then the output line or the log line
        LineEnd,  // the line is done; its name, and how it ended in `code`
    };
    Kind kind = Log;
    platform::MessageIcon icon = platform::MessageIcon::Information;
    int code = 0;
    // The text, a range of the block's `texts`; a LineEnd of a refused line
    // holds the name, then from `split` the reader's reason.
    std::size_t begin = 0;
    std::size_t split = 0;
    std::size_t end = 0;
};

struct PointBlock {
    // The input lines without their line ends, one after another in one
    // buffer that the worker reads straight through (lines in strings of
    // their own would each move between the two threads' caches on their
    // own); line i ends at lineEnds[i]. Buffers keep their room from block
    // to block.
    std::string lineText;
    std::vector<std::size_t> lineEnds;
    std::vector<std::int64_t> numbers;  // their line numbers in the input
    std::vector<PointEffect> effects;
    std::string texts;

    std::size_t lineCount() const { return lineEnds.size(); }
    std::string_view line(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : lineEnds[i - 1];
        return std::string_view(lineText).substr(begin, lineEnds[i] - begin);
    }
    void clearLines() {
        lineText.clear();
        lineEnds.clear();
        numbers.clear();
    }
    void addLine(std::string_view text, std::int64_t number) {
        lineText += text;
        lineEnds.push_back(lineText.size());
        numbers.push_back(number);
    }

    void clearResults() {
        effects.clear();
        texts.clear();
    }
    std::string_view text(const PointEffect& e) const {
        return std::string_view(texts).substr(e.begin, e.end - e.begin);
    }
    std::string_view firstText(const PointEffect& e) const {
        return std::string_view(texts).substr(e.begin, e.split - e.begin);
    }
    std::string_view secondText(const PointEffect& e) const {
        return std::string_view(texts).substr(e.split, e.end - e.split);
    }
    void add(PointEffect::Kind kind, std::string_view text, int code = 0,
             platform::MessageIcon icon = platform::MessageIcon::Information) {
        const std::size_t begin = texts.size();
        texts += text;
        added(kind, begin, code, icon);
    }
    // An effect whose text was appended to `texts` from `begin` on.
    void added(PointEffect::Kind kind, std::size_t begin, int code = 0,
               platform::MessageIcon icon = platform::MessageIcon::Information) {
        PointEffect e;
        e.kind = kind;
        e.icon = icon;
        e.code = code;
        e.begin = begin;
        e.end = texts.size();
        e.split = e.end;
        effects.push_back(e);
    }
};

// Prompts and log of a worker: every message and log line goes into the
// block being worked on. Questions are not asked while points are
// transformed; one would be answered no.
class PointBlockRecorder final : public platform::Prompts, public platform::LogSink {
  public:
    PointBlock* block = nullptr;

    void showMessage(const std::string& text, platform::MessageIcon icon) override {
        block->add(PointEffect::Message, text, 0, icon);
    }
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> chooseOpenFile(const platform::FileChoice&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseSaveFile(const platform::FileChoice&) override {
        return std::nullopt;
    }
    void appendToLog(const std::string& text) override { block->add(PointEffect::Log, text); }
    void reportAndLog(const std::string& text, platform::MessageIcon icon) override {
        block->add(PointEffect::Report, text, 0, icon);
    }
};

}  // namespace tesserant

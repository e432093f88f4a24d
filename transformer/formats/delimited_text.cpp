// SPDX-License-Identifier: MIT
#include "transformer/formats/delimited_text.h"

namespace tesserant::formats {

namespace {

constexpr size_t kChunk = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

DelimitedReader::DelimitedReader(std::istream& in) : in_(in) {}

bool DelimitedReader::failed() const {
    return in_.bad();
}

bool DelimitedReader::fill() {
    if (!in_.good()) return false;
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    in_.read(buffer_.data() + old, static_cast<std::streamsize>(kChunk));
    buffer_.resize(old + static_cast<size_t>(in_.gcount()));
    return buffer_.size() > old;
}

void DelimitedReader::start() {
    if (started_) return;
    started_ = true;
    while (buffer_.size() < kByteOrderMark.size() && fill()) {
    }
    if (std::string_view(buffer_).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bom_ = true;
        pos_ = kByteOrderMark.size();
    }
}

bool DelimitedReader::hadByteOrderMark() {
    start();
    return bom_;
}

std::string DelimitedReader::firstLine() {
    start();
    size_t end;
    while ((end = buffer_.find('\n', pos_)) == std::string::npos && fill()) {
    }
    if (end == std::string::npos) end = buffer_.size();
    std::string line = buffer_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool DelimitedReader::crlf() {
    start();
    size_t end;
    while ((end = buffer_.find('\n', pos_)) == std::string::npos && fill()) {
    }
    return end != std::string::npos && end > pos_ && buffer_[end - 1] == '\r';
}

bool DelimitedReader::next(std::vector<std::string>& fields) {
    start();
    fields.clear();
    unclosedQuote_ = false;
    if (pos_ >= buffer_.size() && !fill()) return false;
    recordLine_ = line_;
    std::string field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    for (;;) {
        if (pos_ >= buffer_.size() && !fill()) {
            unclosedQuote_ = quoted;
            break;
        }
        char c = buffer_[pos_++];
        if (quoted) {
            if (c == '"') {
                if (pos_ >= buffer_.size()) fill();
                if (pos_ < buffer_.size() && buffer_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line_;
                field += c;
            }
            continue;
        }
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == delimiter_) {
            fields.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            ++line_;
            if (!wasQuoted && !field.empty() && field.back() == '\r') field.pop_back();
            break;
        } else if (c == '\r' && wasQuoted) {
            // The CR of a CRLF after a closing quote.
        } else {
            field += c;
        }
    }
    fields.push_back(std::move(field));
    return true;
}

char detectDelimiter(std::string_view headerLine) {
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : headerLine) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (tabs > commas && tabs >= semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
}

void appendField(std::string& out, std::string_view field, char delimiter) {
    bool plain = true;
    for (char c : field) {
        if (c == '"' || c == '\r' || c == '\n' || c == delimiter) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace tesserant::formats

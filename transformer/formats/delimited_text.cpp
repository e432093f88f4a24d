// SPDX-License-Identifier: MIT
#include "transformer/formats/delimited_text.h"

#include <cstring>

namespace tesserant::formats {

namespace {

// A record without quotes: fields between delimiters, up to the line end;
// the CR of a CRLF comes off the last field.
void splitPlain(std::string_view line, bool lineEnded, char delimiter, RecordFields& r) {
    std::size_t start = 0;
    for (;;) {
        const void* d = std::memchr(line.data() + start, delimiter, line.size() - start);
        if (!d) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(d) - line.data());
        r.fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    std::string_view last = line.substr(start);
    if (lineEnded && !last.empty() && last.back() == '\r') last.remove_suffix(1);
    r.fields.push_back(last);
}

// A record with quotes, byte by byte; its fields are copied out of their
// quotes into r.unquoted.
std::size_t splitQuoted(std::string_view text, std::size_t pos, char delimiter, RecordFields& r) {
    r.unquoted.clear();
    r.ends.clear();
    std::string& out = r.unquoted;
    std::size_t fieldStart = 0;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    for (;;) {
        if (pos >= text.size()) {
            r.unclosedQuote = quoted;
            break;
        }
        const char c = text[pos++];
        if (quoted) {
            if (c == '"') {
                if (pos < text.size() && text[pos] == '"') {
                    out += '"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++r.lineEnds;
                out += c;
            }
            continue;
        }
        if (c == '"' && out.size() == fieldStart && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == delimiter) {
            r.ends.push_back(out.size());
            fieldStart = out.size();
            wasQuoted = false;
        } else if (c == '\n') {
            ++r.lineEnds;
            if (!wasQuoted && out.size() > fieldStart && out.back() == '\r') out.pop_back();
            break;
        } else if (c == '\r' && wasQuoted) {
            // The CR of a CRLF after a closing quote.
        } else {
            out += c;
        }
    }
    r.ends.push_back(out.size());
    std::size_t begin = 0;
    for (std::size_t end : r.ends) {
        r.fields.emplace_back(out.data() + begin, end - begin);
        begin = end;
    }
    return pos;
}

}  // namespace

bool nextRecord(std::string_view text, std::size_t& at, char delimiter, RecordFields& r) {
    r.fields.clear();
    r.unclosedQuote = false;
    r.lineEnds = 0;
    if (at >= text.size()) return false;
    const void* nl = std::memchr(text.data() + at, '\n', text.size() - at);
    const std::size_t lineEnd =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) : text.size();
    if (!std::memchr(text.data() + at, '"', lineEnd - at)) {
        splitPlain(text.substr(at, lineEnd - at), nl != nullptr, delimiter, r);
        if (nl) ++r.lineEnds;
        at = nl ? lineEnd + 1 : lineEnd;
        return true;
    }
    at = splitQuoted(text, at, delimiter, r);
    return true;
}

char detectDelimiter(std::string_view headerLine) {
    size_t commas = 0, semicolons = 0, tabs = 0, pipes = 0;
    bool quoted = false;
    for (char c : headerLine) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
        pipes += c == '|';
    }
    if (pipes > commas && pipes > semicolons && pipes > tabs) return '|';
    if (tabs > commas && tabs >= semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
}

void appendField(std::string& out, std::string_view field, char delimiter) {
    // No early exit: the loop is one the compiler can vectorise.
    bool special = false;
    for (char c : field) special |= (c == '"') | (c == '\r') | (c == '\n') | (c == delimiter);
    if (!special) {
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

// SPDX-License-Identifier: MIT
#include "transformer/shell/point_file_guess.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "transformer/workflow/point_file_format.h"

namespace tesserant::shell {

namespace {

// Point files start with a header of any length; a file read this far
// without a point line is not looked at further.
constexpr int kLinesLookedAt = 200;

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool readNumber(const std::string& text, double& value) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(value);
}

bool isWhole(const std::string& text) {
    double value = 0;
    return readNumber(text, value) && trim(text).find('.') == std::string::npos;
}

// Degrees, minutes, seconds as three fields: whole, whole below 60, a
// number below 60.
bool isDms(const std::string& degrees, const std::string& minutes, const std::string& seconds) {
    double m = 0, s = 0;
    return isWhole(degrees) && isWhole(minutes) && readNumber(minutes, m) && m >= 0 && m < 60 &&
           readNumber(seconds, s) && s >= 0 && s < 60;
}

// The digits after the point could not be packed minutes and seconds.
bool notPacked(const std::string& text) {
    const std::string t = trim(text);
    const auto point = t.find('.');
    if (point == std::string::npos) return false;
    const std::string digits = t.substr(point + 1);
    const auto pair = [&digits](std::size_t at) {
        return digits.size() > at ? std::atoi(digits.substr(at, 2).c_str()) : 0;
    };
    return pair(0) > 59 || pair(2) > 59;
}

std::optional<int> fromTwoValues(const std::string& first, const std::string& second) {
    double a = 0, b = 0;
    if (!readNumber(first, a) || !readNumber(second, b)) return std::nullopt;
    if (std::fabs(a) > 360 || std::fabs(b) > 360) return kCoordProjection;
    if (notPacked(first) || notPacked(second)) return kCoordDecimal;
    return std::nullopt;
}

std::vector<std::string> splitBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::optional<int> guessLineType(const std::string& line, int format) {
    if (format == kFormatCsv) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (fields.size() >= 7 && isDms(fields[1], fields[2], fields[3]) &&
            isDms(fields[4], fields[5], fields[6]))
            return kCoordDms;
        if (fields.size() >= 3) return fromTwoValues(fields[1], fields[2]);
        return std::nullopt;
    }
    if (format != kFormatDat || line.size() < 30) return std::nullopt;
    const std::string first = line.substr(11, 16);
    const std::string second = line.substr(27, 16);
    const std::vector<std::string> a = splitBlanks(first), b = splitBlanks(second);
    if (a.size() == 3 && b.size() == 3)
        return isDms(a[0], a[1], a[2]) && isDms(b[0], b[1], b[2]) ? std::optional<int>(kCoordDms)
                                                                  : std::nullopt;
    return fromTwoValues(first, second);
}

std::optional<int> guessCoordinateType(const std::string& path, int format) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool inHeader = true;
    for (int count = 0; count < kLinesLookedAt && std::getline(in, line); ++count) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inHeader) {
            inHeader = !line.empty();
            continue;
        }
        if (!trim(line).empty()) return guessLineType(line, format);
    }
    return std::nullopt;
}

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// Number and text fields of output lines, written straight into a string.
// Each gives exactly the characters of the printf conversion named beside
// it (std::to_chars with a precision rounds as printf does); they exist
// because a point-file run writes millions of such fields and printf's
// general machinery is most of its time.
#pragma once

#include <string>

namespace tesserant {

// "%W.Pf": right-aligned in `width` characters.
void appendFixed(std::string& out, double value, int width, int precision);

// "%Wd".
void appendInt(std::string& out, long long value, int width);

// "%Ws" (right-aligned) and "%-Ws" (left-aligned); longer texts are whole.
void appendRight(std::string& out, const std::string& text, size_t width);
void appendLeft(std::string& out, const std::string& text, size_t width);

// strtod's value of the text's leading number (0 when there is none).
double leadingNumber(const char* text);

// sscanf(text, "%lf"): false when the text does not start (after blanks)
// with a number.
bool scanNumber(const char* text, double& value);

}  // namespace tesserant

// SPDX-License-Identifier: MIT
#include "calculator/console/virtual_screen.h"

namespace zonark::console {

VirtualScreen::VirtualScreen() : buffer_(*this), stream_(&buffer_) {
    clearScreen();
}

bool VirtualScreen::clearScreen() {
    blank(0, 0, kScreenRows - 1);
    row_ = 0;
    column_ = 0;
    return true;
}

bool VirtualScreen::setCursor(int row, int column) {
    if (row < 0 || column < 0 || row >= kScreenRows || column >= kScreenColumns) return false;
    row_ = row;
    column_ = column;
    return true;
}

bool VirtualScreen::clearToEndOfLine() {
    if (column_ >= kScreenColumns) return true;
    blank(row_, column_, row_);
    return true;
}

bool VirtualScreen::clearToEndOfScreen() {
    blank(row_, column_, kScreenRows - 1);
    return true;
}

bool VirtualScreen::clearFrom(int row, int column) {
    return setCursor(row, column) && clearToEndOfScreen();
}

int VirtualScreen::waitForKey() {
    ++keysWaited_;
    if (keys_.empty()) return kEscKey;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void VirtualScreen::queueKeys(const std::string& keys) {
    for (char k : keys) keys_.push_back(static_cast<unsigned char>(k));
}

std::string VirtualScreen::row(int row) const {
    return text(row, 0, kScreenColumns);
}

std::string VirtualScreen::text(int row, int column, int length) const {
    std::string out;
    if (row < 0 || row >= kScreenRows) return out;
    for (int c = column; c < column + length && c < kScreenColumns; ++c) {
        out += cells_[static_cast<size_t>(row)][static_cast<size_t>(c)];
    }
    return out;
}

std::string VirtualScreen::trimmedRow(int r) const {
    std::string out = row(r);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void VirtualScreen::blank(int fromRow, int fromColumn, int toRow) {
    for (int r = fromRow; r <= toRow; ++r) {
        for (int c = (r == fromRow ? fromColumn : 0); c < kScreenColumns; ++c) {
            cells_[static_cast<size_t>(r)][static_cast<size_t>(c)].assign(1, ' ');
        }
    }
}

void VirtualScreen::scroll() {
    for (size_t r = 1; r < kScreenRows; ++r) cells_[r - 1] = cells_[r];
    blank(kScreenRows - 1, 0, kScreenRows - 1);
    row_ = kScreenRows - 1;
}

void VirtualScreen::put(char ch) {
    transcript_ += ch;
    place(ch);
}

void VirtualScreen::place(char ch) {
    unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
        column_ = 0;
        if (++row_ >= kScreenRows) scroll();
        return;
    }
    if (ch == '\r') {
        column_ = 0;
        return;
    }
    if (ch == '\a') {
        ++bells_;
        return;
    }
    if (ch == '\t') {
        int next = (column_ / 8 + 1) * 8;
        while (column_ < next && column_ < kScreenColumns) place(' ');
        return;
    }
    if (byte >= 0x80 && byte < 0xC0 && column_ > 0) {
        // A continuation byte of a UTF-8 character joins the cell before it.
        cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_ - 1)] += ch;
        return;
    }
    if (column_ >= kScreenColumns) {
        column_ = 0;
        if (++row_ >= kScreenRows) scroll();
    }
    cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_)] = std::string(1, ch);
    ++column_;
}

VirtualScreen::Buffer::int_type VirtualScreen::Buffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    screen_.put(traits_type::to_char_type(ch));
    return ch;
}

}  // namespace zonark::console

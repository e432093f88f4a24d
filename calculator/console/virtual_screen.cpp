// SPDX-License-Identifier: MIT
#include "calculator/console/virtual_screen.h"

namespace zonark::console {

VirtualScreen::VirtualScreen() : buffer_(*this), stream_(&buffer_) {
    clearScreen();
}

bool VirtualScreen::clearScreen() {
    blank(0, 0, kScreenRows - 1);
    cursor_ = CursorPosition{};
    return true;
}

bool VirtualScreen::setCursor(int row, int column) {
    if (row < 0 || column < 0 || row >= kScreenRows || column >= kScreenColumns) return false;
    cursor_ = CursorPosition{row, column};
    return true;
}

bool VirtualScreen::clearToEndOfLine() {
    if (cursor_.column >= kScreenColumns) return true;
    blank(cursor_.row, cursor_.column, cursor_.row);
    return true;
}

bool VirtualScreen::clearToEndOfScreen() {
    blank(cursor_.row, cursor_.column, kScreenRows - 1);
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

int VirtualScreen::readKey() {
    if (keys_.empty()) return kNoKeyboard;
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
}

void VirtualScreen::put(char ch) {
    transcript_ += ch;
    place(ch);
}

void VirtualScreen::place(char ch) {
    if (ch == '\t') {
        // Unlike a terminal, the grid blanks the cells a tab passes over.
        int next = (cursor_.column / 8 + 1) * 8;
        while (cursor_.column < next && cursor_.column < kScreenColumns) place(' ');
        return;
    }
    if (ch == '\a') ++bells_;
    unsigned char byte = static_cast<unsigned char>(ch);
    bool continuation = byte >= 0x80 && byte < 0xC0 && cursor_.column > 0;
    if (cursor_.advance(ch)) scroll();
    if (ch == '\n' || ch == '\r' || ch == '\a') return;
    auto& cell = cells_[static_cast<size_t>(cursor_.row)][static_cast<size_t>(cursor_.column - 1)];
    if (continuation) {
        // A continuation byte of a UTF-8 character joins the cell before it.
        cell += ch;
    } else {
        cell = std::string(1, ch);
    }
}

VirtualScreen::Buffer::int_type VirtualScreen::Buffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    screen_.put(traits_type::to_char_type(ch));
    return ch;
}

}  // namespace zonark::console

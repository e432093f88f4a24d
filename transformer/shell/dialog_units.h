// SPDX-License-Identifier: MIT
// Dialog units of the form and dialogs turned into pixels. The layouts are
// given in the dialog units of an 8-point sans serif font, whose average
// character is 6 pixels wide and 13 pixels high at 96 dots per inch: one
// horizontal unit is a quarter of the character width, one vertical unit an
// eighth of its height.
#pragma once

#include <QRect>

namespace tesserant::shell {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Rounded as the platform's MulDiv does.
constexpr int duToPixelsX(int units) {
    return (units * kBaseUnitX + 2) / 4;
}
constexpr int duToPixelsY(int units) {
    return (units * kBaseUnitY + 4) / 8;
}

inline QRect duRect(int x, int y, int width, int height) {
    const int left = duToPixelsX(x);
    const int top = duToPixelsY(y);
    return QRect(left, top, duToPixelsX(x + width) - left, duToPixelsY(y + height) - top);
}

}  // namespace tesserant::shell

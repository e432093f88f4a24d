// SPDX-License-Identifier: MIT
#include "calculator/console/terminal_keys.h"

#include "calculator/console/screen.h"

namespace zonark::console {
namespace {

bool isFinalByte(char ch) {
    return ch >= '@' && ch <= '~';
}

int keyOfLetter(char letter) {
    switch (letter) {
        case 'A':
            return kKeyUp;
        case 'B':
            return kKeyDown;
        case 'C':
            return kKeyRight;
        case 'D':
            return kKeyLeft;
        case 'H':
            return kKeyHome;
        case 'F':
            return kKeyEnd;
        default:
            return kKeyOther;
    }
}

// Esc [ n ~ : the first number says which key; a modifier may follow.
int keyOfNumber(std::string_view parameters) {
    int number = 0;
    for (char ch : parameters) {
        if (ch < '0' || ch > '9') break;
        number = number * 10 + (ch - '0');
        if (number > 99) return kKeyOther;
    }
    switch (number) {
        case 1:
        case 7:
            return kKeyHome;
        case 4:
        case 8:
            return kKeyEnd;
        case 3:
            return kKeyDelete;
        default:
            return kKeyOther;
    }
}

}  // namespace

bool isWholeSequence(std::string_view afterEsc) {
    if (afterEsc.empty()) return false;
    if (afterEsc[0] == '[') return afterEsc.size() > 1 && isFinalByte(afterEsc.back());
    if (afterEsc[0] == 'O') return afterEsc.size() > 1;
    return true;
}

int keyOfSequence(std::string_view afterEsc) {
    if (!isWholeSequence(afterEsc)) return kKeyOther;
    char last = afterEsc.back();
    if (afterEsc[0] == 'O' && afterEsc.size() == 2) return keyOfLetter(last);
    if (afterEsc[0] != '[') return kKeyOther;
    if (last == '~') return keyOfNumber(afterEsc.substr(1, afterEsc.size() - 2));
    return keyOfLetter(last);
}

}  // namespace zonark::console

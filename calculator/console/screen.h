// SPDX-License-Identifier: MIT
// The screen and keyboard operations of the calculator.
//
// Positions are (row, column) from (0, 0) at the top left of a 25 x 80
// screen. Text itself is written to the calculator's output stream at the
// current cursor position; the operations here only move the cursor, clear
// and read keys. Each screen operation reports success; no caller acts on a
// failure, and a failed operation leaves the screen as it was.
#pragma once

#include <ostream>

namespace zonark::console {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kEscKey = 27;

class Screen {
  public:
    virtual ~Screen() = default;

    // Fills the screen with blanks and puts the cursor at (0, 0).
    virtual bool clearScreen() = 0;
    virtual bool setCursor(int row, int column) = 0;
    // Blanks from the cursor to the end of its row; the cursor stays.
    virtual bool clearToEndOfLine() = 0;
    // Blanks from the cursor to the end of the screen; the cursor stays.
    virtual bool clearToEndOfScreen() = 0;
    // Blanks from (row, column) to the end of the screen and leaves the
    // cursor there.
    virtual bool clearFrom(int row, int column) = 0;

    // One key press from the keyboard itself (not from standard input),
    // without echo and without waiting for Enter; 27 for Esc. With no
    // keyboard at all the answer is Esc, so nothing waits for ever.
    virtual int waitForKey() = 0;
    // Whether a key press is waiting at the keyboard.
    virtual bool keyAvailable() = 0;
    // Whether standard input is an interactive console rather than a file.
    virtual bool inputIsConsole() = 0;
    // Drops keys typed ahead at the keyboard (console input only).
    virtual void discardTypeAhead() {}
};

// The terminal: ANSI sequences on standard output, keys from /dev/tty in raw
// mode. When standard output is not a terminal every screen operation fails
// and writes nothing, so a run with its output piped gives plain text. When
// there is no keyboard (/dev/tty cannot be opened), waiting for a key answers
// Esc at once.
class TerminalScreen : public Screen {
  public:
    // `out` is standard output, where the sequences go with the text.
    explicit TerminalScreen(std::ostream& out);

    bool clearScreen() override;
    bool setCursor(int row, int column) override;
    bool clearToEndOfLine() override;
    bool clearToEndOfScreen() override;
    bool clearFrom(int row, int column) override;
    int waitForKey() override;
    bool keyAvailable() override;
    bool inputIsConsole() override;
    void discardTypeAhead() override;

  private:
    bool send(const char* sequence);

    std::ostream& out_;
    bool outputIsTerminal_;
};

}  // namespace zonark::console

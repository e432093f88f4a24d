// SPDX-License-Identifier: MIT
#include "calculator/console/screen.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace zonark::console {
namespace {

// The keyboard while it is in raw mode: the descriptor and the settings to
// put back. Kept where a signal handler can reach them, so that a signal
// during a key wait still leaves the terminal as it was.
volatile sig_atomic_t rawFd = -1;
struct termios savedMode;

const int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

void restoreOnSignal(int signal) {
    if (rawFd >= 0) tcsetattr(rawFd, TCSANOW, &savedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Opens the keyboard and puts it in raw mode (no echo, no line buffering)
// for the life of the object; every way out restores the mode.
class RawKeyboard {
  public:
    RawKeyboard() {
        fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return;
        if (tcgetattr(fd_, &savedMode) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
        struct termios raw = savedMode;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        rawFd = fd_;
        for (int s : kRestoredSignals) previous_[index(s)] = std::signal(s, restoreOnSignal);
        tcsetattr(fd_, TCSANOW, &raw);
    }
    ~RawKeyboard() {
        if (fd_ < 0) return;
        tcsetattr(fd_, TCSANOW, &savedMode);
        rawFd = -1;
        for (int s : kRestoredSignals) std::signal(s, previous_[index(s)]);
        close(fd_);
    }
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    bool open_() const { return fd_ >= 0; }
    bool waiting(int milliseconds) const {
        struct pollfd p {
            fd_, POLLIN, 0
        };
        return poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN) != 0;
    }
    // One byte, or -1 when the keyboard has gone.
    int readByte() const {
        unsigned char byte = 0;
        ssize_t n;
        do {
            n = read(fd_, &byte, 1);
        } while (n < 0 && errno == EINTR);
        return n == 1 ? byte : -1;
    }

  private:
    static size_t index(int s) {
        for (size_t i = 0; i < std::size(kRestoredSignals); ++i) {
            if (kRestoredSignals[i] == s) return i;
        }
        return 0;
    }
    int fd_ = -1;
    void (*previous_[std::size(kRestoredSignals)])(int) = {};
};

}  // namespace

TerminalScreen::TerminalScreen(std::ostream& out) : out_(out), outputIsTerminal_(isatty(1) != 0) {}

bool TerminalScreen::send(const char* sequence) {
    if (!outputIsTerminal_) return false;
    out_ << sequence;
    return static_cast<bool>(out_);
}

bool TerminalScreen::clearScreen() {
    return send("\x1b[2J\x1b[H");
}

bool TerminalScreen::setCursor(int row, int column) {
    if (row < 0 || column < 0 || row >= kScreenRows || column >= kScreenColumns) return false;
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
    return send(sequence);
}

bool TerminalScreen::clearToEndOfLine() {
    return send("\x1b[K");
}

bool TerminalScreen::clearToEndOfScreen() {
    return send("\x1b[J");
}

bool TerminalScreen::clearFrom(int row, int column) {
    return setCursor(row, column) && clearToEndOfScreen();
}

int TerminalScreen::waitForKey() {
    out_.flush();
    RawKeyboard keyboard;
    if (!keyboard.open_()) return kEscKey;
    int key = keyboard.readByte();
    if (key < 0) return kEscKey;
    if (key == kEscKey && keyboard.waiting(30)) {
        // An arrow or function key sends Esc and more bytes at once: it is a
        // key like any other, not Esc.
        while (keyboard.waiting(10)) keyboard.readByte();
        return 0;
    }
    return key;
}

bool TerminalScreen::keyAvailable() {
    RawKeyboard keyboard;
    return keyboard.open_() && keyboard.waiting(0);
}

bool TerminalScreen::inputIsConsole() {
    return isatty(0) != 0;
}

void TerminalScreen::discardTypeAhead() {
    if (isatty(0)) tcflush(0, TCIFLUSH);
}

}  // namespace zonark::console

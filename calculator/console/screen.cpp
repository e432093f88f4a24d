// SPDX-License-Identifier: MIT
#include "calculator/console/screen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "calculator/console/terminal_keys.h"

namespace zonark::console {
namespace {

// The keyboard while it is in raw mode: the descriptor and the settings to
// put back. Kept where a signal handler can reach them, so that a signal
// during a key wait still leaves the terminal as it was.
volatile sig_atomic_t rawFd = -1;
struct termios savedMode;
struct termios rawMode;

const int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};

void restoreOnSignal(int signal);

// Back from a stop (Ctrl-Z) in the middle of a line: raw mode again, and
// ready for the next stop.
void resumeRaw() {
    if (rawFd < 0) return;
    tcsetattr(rawFd, TCSANOW, &rawMode);
    std::signal(SIGTSTP, restoreOnSignal);
}

void restoreOnSignal(int signal) {
    if (signal == SIGCONT) {
        resumeRaw();
        return;
    }
    if (rawFd >= 0) tcsetattr(rawFd, TCSANOW, &savedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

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
        rawMode = savedMode;
        rawMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        rawMode.c_cc[VMIN] = 1;
        rawMode.c_cc[VTIME] = 0;
        rawFd = fd_;
        for (int s : kRestoredSignals) previous_[index(s)] = std::signal(s, restoreOnSignal);
        tcsetattr(fd_, TCSANOW, &rawMode);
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

    // One key: a byte, or the code of an escape sequence's key; Esc alone
    // when nothing follows it at once. kNoKeyboard when the keyboard has
    // gone.
    int readKey() const {
        int byte = readByte();
        if (byte < 0) return kNoKeyboard;
        if (byte != kEscKey || !waiting(30)) return byte;
        // An arrow or function key sends Esc and the rest at once. Only the
        // sequence is read: keys typed after it stay for later.
        std::string sequence;
        while (sequence.size() < 16 && !isWholeSequence(sequence) && waiting(30)) {
            int next = readByte();
            if (next < 0) return kNoKeyboard;
            sequence += static_cast<char>(next);
        }
        return keyOfSequence(sequence);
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

bool CursorPosition::advance(char ch) {
    bool scrolled = false;
    auto nextRow = [&] {
        column = 0;
        if (++row >= kScreenRows) {
            row = kScreenRows - 1;
            scrolled = true;
        }
    };
    unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
        nextRow();
    } else if (ch == '\r') {
        column = 0;
    } else if (ch == '\t') {
        column = std::min((column / 8 + 1) * 8, kScreenColumns - 1);
    } else if (ch == '\a' || (byte >= 0x80 && byte < 0xC0 && column > 0)) {
        // A bell, or the rest of a UTF-8 character: the cursor stays.
    } else {
        if (column >= kScreenColumns) nextRow();
        ++column;
    }
    return scrolled;
}

TerminalScreen::Follower::int_type TerminalScreen::Follower::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    cursor_.advance(traits_type::to_char_type(ch));
    return target_->sputc(traits_type::to_char_type(ch));
}

int TerminalScreen::Follower::sync() {
    return target_->pubsync();
}

TerminalScreen::TerminalScreen(std::ostream& out)
    : out_(out),
      outputIsTerminal_(isatty(1) != 0),
      follower_(out.rdbuf(), cursor_),
      stream_(&follower_) {}

TerminalScreen::~TerminalScreen() = default;

std::optional<TerminalSize> TerminalScreen::size() const {
    struct winsize window {};
    if (!outputIsTerminal_ || ioctl(1, TIOCGWINSZ, &window) != 0) return std::nullopt;
    // A terminal that does not know its size says 0.
    if (window.ws_row == 0 || window.ws_col == 0) return std::nullopt;
    return TerminalSize{window.ws_row, window.ws_col};
}

bool TerminalScreen::send(const char* sequence) {
    if (!outputIsTerminal_) return false;
    out_ << sequence;
    return static_cast<bool>(out_);
}

bool TerminalScreen::clearScreen() {
    if (!send("\x1b[2J\x1b[H")) return false;
    cursor_ = CursorPosition{};
    return true;
}

bool TerminalScreen::setCursor(int row, int column) {
    if (row < 0 || column < 0 || row >= kScreenRows || column >= kScreenColumns) return false;
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
    if (!send(sequence)) return false;
    cursor_ = CursorPosition{row, column};
    return true;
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
    int key = readKey();
    if (!editsLines()) keyboard_.reset();
    if (key == kNoKeyboard) return kEscKey;
    // An arrow or function key is a key like any other, not Esc.
    return key > 0xff ? 0 : key;
}

bool TerminalScreen::keyAvailable() {
    if (keyboard_) return keyboard_->waiting(0);
    RawKeyboard keyboard;
    return keyboard.open_() && keyboard.waiting(0);
}

int TerminalScreen::readKey() {
    out_.flush();
    if (!keyboard_) keyboard_ = std::make_unique<RawKeyboard>();
    if (!keyboard_->open_()) return kNoKeyboard;
    return keyboard_->readKey();
}

bool TerminalScreen::editsLines() {
    if (!outputIsTerminal_ || !isatty(0)) return false;
    if (!keyboardOpens_) {
        int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        keyboardOpens_ = fd >= 0;
        if (fd >= 0) close(fd);
    }
    return *keyboardOpens_;
}

bool TerminalScreen::inputIsConsole() {
    return isatty(0) != 0;
}

void TerminalScreen::discardTypeAhead() {
    if (isatty(0)) tcflush(0, TCIFLUSH);
}

}  // namespace zonark::console

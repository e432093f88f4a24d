// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "transformer/workflow/point_file_format.h"

namespace tesserant::test {
namespace {

// A stream that has its text ready only in pieces of the given sizes, as a
// pipe or a terminal has, and that can fail to read after a number of
// characters, as a broken disk or network does.
class PieceBuffer : public std::streambuf {
  public:
    PieceBuffer(std::string text, std::vector<std::size_t> pieces, std::size_t failAt)
        : text_(std::move(text)), pieces_(std::move(pieces)), failAt_(failAt) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (at_ >= failAt_) throw std::runtime_error("read error");
        if (at_ == text_.size()) return traits_type::eof();
        std::size_t piece = std::max<std::size_t>(1, pieces_[next_++ % pieces_.size()]);
        piece = std::min({piece, text_.size() - at_, failAt_ - at_});
        char* first = text_.data() + at_;
        setg(first, first, first + piece);
        at_ += piece;
        return traits_type::to_int_type(*first);
    }

  private:
    std::string text_;
    std::vector<std::size_t> pieces_;
    std::size_t failAt_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
};

// The lines as a getline per line reads them: the plain rule the reader
// must keep, whatever pieces it reads in.
std::vector<std::string> linesByGetline(std::istream& in) {
    std::vector<std::string> lines;
    bool first = true;
    while (in.good()) {
        std::vector<char> buffer(kMaxKeptLineLength + 1);
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize count = in.gcount();
        if (in.bad() || count == 0) break;
        std::size_t kept = static_cast<std::size_t>(count);
        if (!in.fail() && !in.eof()) {
            --kept;
        } else if (in.fail() && !in.eof()) {
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        std::string line(buffer.data(), kept);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        first = false;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> linesByReader(std::istream& in) {
    PointLineReader reader(in);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line)) lines.push_back(line);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readLine(line));
    return lines;
}

TEST(PointLineReader, ReadsTheLinesOfAGetlinePerLineInAnyPieces) {
    std::mt19937_64 random(20261214);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Lines around every length that matters, of the characters that
    // matter: line ends, carriage returns, NUL bytes, a byte order mark.
    const std::size_t lengths[] = {0,    1,    2,    3,    40,   119,  120,  4094,
                                   4095, 4096, 4097, 4098, 8191, 8192, 70000};
    const std::string alphabet("ab,\r\0 \xEF\xBB\xBF", 9);
    for (int round = 0; round < 400; ++round) {
        std::string text = pick(4) == 0 ? "\xEF\xBB\xBF" : "";
        for (std::size_t n = pick(12); n > 0; --n) {
            const std::size_t length = lengths[pick(std::size(lengths))];
            const char fill = alphabet[pick(alphabet.size())];
            text += std::string(length, pick(2) ? fill : 'x');
            if (length > 0) text.back() = alphabet[pick(alphabet.size())];
            text += pick(3) == 0 ? "\r\n" : "\n";
        }
        if (pick(2)) text += std::string(lengths[pick(std::size(lengths))], 'z');
        std::vector<std::size_t> pieces;
        for (std::size_t n = 1 + pick(5); n > 0; --n) {
            pieces.push_back(pick(2) ? 1 + pick(20) : 1 + pick(100000));
        }
        const std::size_t failAt = pick(3) == 0 ? pick(text.size() + 1) : text.size() + 1;

        PieceBuffer forGetline(text, pieces, failAt);
        std::istream getlineIn(&forGetline);
        const std::vector<std::string> want = linesByGetline(getlineIn);
        PieceBuffer forReader(text, pieces, failAt);
        std::istream readerIn(&forReader);
        const std::vector<std::string> got = linesByReader(readerIn);
        ASSERT_EQ(got, want) << "round " << round;
        std::istringstream whole(text);
        if (failAt > text.size()) {
            ASSERT_EQ(linesByReader(whole), want) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace tesserant::test

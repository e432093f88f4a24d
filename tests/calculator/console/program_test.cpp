// SPDX-License-Identifier: MIT
// The built zonark run on command files, as a user would redirect one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    bool finished = false;  // false: killed after the time limit
    int status = -1;
    std::string out;
};

// Runs zonark with `input` as its standard input file, in a session of its
// own so that it has no keyboard; a run that has not ended after the limit
// is killed and reported as a hang.
Outcome runZonark(const std::string& input) {
    Outcome outcome;
    char path[] = "/tmp/zonark_in_XXXXXX";
    int inFd = mkstemp(path);
    if (inFd < 0) return outcome;
    if (write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        close(inFd);
        return outcome;
    }
    lseek(inFd, 0, SEEK_SET);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return outcome;
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(inFd, 0);
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        const char* program = ZT_BIN_DIR "/calculator/console/zonark";
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    close(inFd);
    unlink(path);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        struct pollfd p {
            pipeFds[0], POLLIN, 0
        };
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            outcome.finished = true;
            break;
        }
        outcome.out.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (!outcome.finished) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (outcome.finished && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && outcome.finished) outcome.status = 128 + WTERMSIG(status);
    return outcome;
}

bool has(const Outcome& o, const std::string& text) {
    return o.out.find(text) != std::string::npos;
}

TEST(Program, SettingsAreChangedAndConfirmed) {
    Outcome o = runZonark("A\nZ 54 54.3\nH 278\nP\nM\nz\n56\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has(o,
                    "Setting default AMG zone \n\nIf no AMG zone is entered, zone 54   will be "
                    "assumed\nIf no ISG zone is entered, zone 54.3 will be assumed"));
    EXPECT_TRUE(has(o,
                    "Setting default elevation \n\nIf no height is entered, a value of  278 "
                    "will be assumed"));
    EXPECT_TRUE(has(o, "** AMG on AGD66 **Listing all results to - nowhere"));
    EXPECT_TRUE(has(o,
                    "Enter  MGA zone  -   Setting default MGA zone \n\nIf no MGA zone is "
                    "entered, zone 56   will be assumed"));
    // Piped output carries no terminal sequences.
    EXPECT_FALSE(has(o, "\x1b"));
}

TEST(Program, BadEntriesAreAnsweredByTheErrorLine) {
    Outcome o = runZonark("H 2501\n-1\n\nA\nZ 55 55.4\nabc\n\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has(o, "Error - \a  2501"));
    EXPECT_TRUE(has(o, "Error - \a  -1"));
    EXPECT_TRUE(has(o, "Error - \a  55 55.4"));
    EXPECT_TRUE(has(o, "Error - \a  abc"));
}

TEST(Program, CommentLinesAreSkippedEverywhere) {
    Outcome o = runZonark(
        "\" at the option prompt\n"
        "H\n"
        "\" at the height prompt\n"
        "300\n"
        "\" before a file name\n"
        "F\n"
        "\" at the file prompt\n"
        "\n"
        "\"\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has(o, "a value of  300 will be assumed"));
    EXPECT_FALSE(has(o, "Error"));
    EXPECT_FALSE(has(o, "comment"));
}

TEST(Program, EndOfInputAtEveryKindOfPromptEndsTheRun) {
    const char* inputs[] = {
        "",                         // option prompt
        "1\n",                      // first prompt of a computation
        "4\n320000+5864000\n",      // later prompt
        "5\n320000+5864000\n45\n",  // third prompt
        "7\n37.3+144.3\n",          // later prompt, geographic
        "F\n",                      // letter option prompts
        "H\n",
        "Z\n",
        "F /nonexistent/dir/x.lst\n",   // repeated file prompt
        "H 9999\n",                     // repeated after a bad entry
        "1\n320000+5864000\n1\n*\n",    // selection page
        "1\n320000+5864000\n\n",        // listing question
        "1\n320000+5864000\n\nc\n",     // option prompt after continuing
        "?\n",                          // help pages without a keyboard
        "4\n320000+5864000\n\n\n\n\n",  // Enter alone at a later prompt
    };
    for (const char* input : inputs) {
        Outcome o = runZonark(input);
        EXPECT_TRUE(o.finished) << input;
        EXPECT_EQ(o.status, 0) << input;
    }
}

TEST(Program, BadInputNeverCrashesOrHangs) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    std::string longLine = std::string(10000, '5') + "\n" + std::string(10000, 'F') + "\n";
    const std::string inputs[] = {
        "",
        binary,
        "1\n" + binary,
        "F\n" + binary,
        longLine,
        "1\n" + longLine,
        "\"only\n\"comments\n\"here\n",
        std::string("1\n\0\0\0\n", 6),
        "1\n*99999999999999999999\n",
        "Z 99999999999999999999\n\n",
    };
    for (const std::string& input : inputs) {
        Outcome o = runZonark(input);
        EXPECT_TRUE(o.finished) << input.substr(0, 40);
        EXPECT_EQ(o.status, 0) << input.substr(0, 40);
    }
}

TEST(Program, CrlfCommandFilesReadAsLfOnes) {
    std::string lf = "A\nZ 54 54.3\nH 278\n\" comment\nF\n*\n\n";
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Outcome a = runZonark(lf);
    Outcome b = runZonark(crlf);
    ASSERT_TRUE(a.finished);
    ASSERT_TRUE(b.finished);
    EXPECT_EQ(a.out, b.out);
    EXPECT_FALSE(has(b, "\r"));
}

TEST(Program, TheOutputFileIsCreatedForAppending) {
    char dir[] = "/tmp/zonark_prog_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string name = std::string(dir) + "/results.lst";
    Outcome o = runZonark("f " + name + "\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has(o, "Current output file is - " + name));
    EXPECT_EQ(access(name.c_str(), F_OK), 0);
    std::remove(name.c_str());
    rmdir(dir);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Running the built programs as child processes: standard input from a
// string, standard output and error caught, and a time limit after which the
// child is killed, so that a hang fails the test instead of stopping it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tesserant::robustness {

// The built programs.
inline const std::string kBatchProgram = ZT_BIN_DIR "/transformer/batch/tesserant-batch";
inline const std::string kZonarkProgram = ZT_BIN_DIR "/calculator/console/zonark";

struct ProgramResult {
    int exitStatus = -1;  // when the child exited
    int signal = 0;       // when a signal ended it
    bool timedOut = false;
    std::string out;
    std::string err;

    bool exited() const { return signal == 0 && !timedOut; }
};

// Runs the program with the arguments, in `folder` (the current folder when
// empty), with `input` as standard input.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = "", const std::string& folder = "",
                         int timeoutSeconds = 20);

// A running child with standard input and output on /dev/null, and its
// standard error on /dev/null or in the file `errPath`.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& errPath = "");
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // True while the child runs (and has not been waited for).
    bool running();
    void sendSignal(int signal);
    // Waits at most timeoutSeconds, then kills the child; its result.
    ProgramResult wait(int timeoutSeconds = 20);

  private:
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

}  // namespace tesserant::robustness

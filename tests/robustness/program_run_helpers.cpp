// SPDX-License-Identifier: MIT
#include "program_run_helpers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/ntv2_writer.h"

namespace tesserant::robustness {

namespace {

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int inFd,
            int outFd, int errFd, const std::string& folder) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the child at most timeoutSeconds; kills it after that.
void waitFor(pid_t pid, int timeoutSeconds, ProgramResult& result, int& status) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::string& folder, int timeoutSeconds) {
    ProgramResult result;
    test::TempDir temp;
    const std::string inPath = temp.file("stdin"), outPath = temp.file("stdout"),
                      errPath = temp.file("stderr");
    test::writeFileBytes(inPath, input);
    int inFd = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_t pid = spawn(program, arguments, inFd, outFd, errFd, folder);
    ::close(inFd);
    ::close(outFd);
    ::close(errFd);
    if (pid < 0) return result;
    int status = 0;
    waitFor(pid, timeoutSeconds, result, status);
    result.out = test::readFileBytes(outPath);
    result.err = test::readFileBytes(errPath);
    return result;
}

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::string& errPath) {
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int err = errPath.empty()
                  ? null
                  : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = spawn(program, arguments, null, null, err, "");
    if (err != null) ::close(err);
    ::close(null);
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

bool RunningProgram::running() {
    if (pid_ <= 0 || done_) return false;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
    return !done_;
}

void RunningProgram::sendSignal(int signal) {
    if (running()) ::kill(pid_, signal);
}

ProgramResult RunningProgram::wait(int timeoutSeconds) {
    ProgramResult result;
    if (pid_ <= 0) return result;
    if (!done_) {
        waitFor(pid_, timeoutSeconds, result, status_);
        done_ = true;
    } else {
        if (WIFEXITED(status_)) result.exitStatus = WEXITSTATUS(status_);
        if (WIFSIGNALED(status_)) result.signal = WTERMSIG(status_);
    }
    return result;
}

}  // namespace tesserant::robustness

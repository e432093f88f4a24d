// SPDX-License-Identifier: MIT
#include "transformer/platform/spawn_text_viewer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tesserant::platform {

namespace {

// Starts the program on the path and does not wait for it: an intermediate
// process starts it and leaves at once, so the viewer is adopted by init
// and never lingers as a zombie of ours. A pipe closed on exec tells whether
// the program could be started.
bool spawnDetached(const std::string& program, const std::string& path) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        ::close(report[0]);
        pid_t viewer = ::fork();
        if (viewer == 0) {
            int devNull = ::open("/dev/null", O_RDONLY);
            if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
            ::execvp(program.c_str(), argv);
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(viewer < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace

bool SpawnTextViewer::showFile(const std::string& path) {
    if (path.empty() || opener_.empty()) return false;
    return spawnDetached(opener_, path);
}

}  // namespace tesserant::platform

// SPDX-License-Identifier: MIT
#include "transformer/shell/program_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/text_format.h"

namespace tesserant::shell {

namespace {

const char* const kLockName = "Tesserant.lock";

bool makeFolder(const std::string& path) {
    struct stat info;
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool sameFile(int fd, const std::string& path) {
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

long readHolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

std::string copyFolder(const std::string& folder, int copy) {
    return common::format("%sTesserant-%d/", folder.c_str(), copy);
}

ProgramLock::~ProgramLock() {
    release();
}

void ProgramLock::release() {
    if (fd_ < 0) return;
    // Removed while still held: a copy that opened it meanwhile finds it
    // gone once it gets the lock, and makes a new one.
    ::unlink(lockPath_.c_str());
    ::close(fd_);
    fd_ = -1;
}

ProgramLock::Outcome ProgramLock::lock(const std::string& folder) {
    const std::string path = folder + kLockName;
    // The file may be removed by its last owner between our open and our
    // lock; then the lock is on a file nobody else will see, so try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return Outcome::Unwritable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Outcome::Busy;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::string owner = common::format("%ld\n", static_cast<long>(::getpid()));
        // The lock holds without its text too; only a second copy's
        // message is poorer then.
        const bool written = ::ftruncate(fd, 0) == 0 && ::write(fd, owner.data(), owner.size()) ==
                                                            static_cast<ssize_t>(owner.size());
        static_cast<void>(written);
        fd_ = fd;
        lockPath_ = path;
        return Outcome::Locked;
    }
    return Outcome::Busy;
}

bool ProgramLock::acquire(const std::string& folder) {
    release();
    requested_ = folder;
    inUse_ = false;
    holder_ = 0;
    switch (lock(folder)) {
        case Outcome::Locked:
        case Outcome::Unwritable:
            owned_ = folder;
            return true;
        case Outcome::Busy:
            break;
    }
    inUse_ = true;
    holder_ = readHolder(folder + kLockName);
    for (int copy = 2; copy <= kLastCopy; ++copy) {
        const std::string own = copyFolder(folder, copy);
        if (makeFolder(own) && lock(own) == Outcome::Locked) {
            owned_ = own;
            return true;
        }
    }
    owned_.clear();
    return false;
}

}  // namespace tesserant::shell

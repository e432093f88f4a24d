// SPDX-License-Identifier: MIT
// One running copy of the program owns the log and the default output file
// of a folder; the lock file beside them ("Tesserant.lock", holding the
// owner's process id) says which. Another copy started while it runs must
// not open those files, which it would empty under the first copy's feet:
// it takes the first free numbered folder beside them ("Tesserant-2/" to
// "Tesserant-9/") for a pair of its own, and refuses to start when there
// is none.
//
// The lock is an flock() on the open lock file: the system lets it go with
// the process, so a copy that crashed never blocks the next one.
#pragma once

#include <string>

namespace tesserant::shell {

class ProgramLock {
  public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock of `folder` ("" for the current folder, else ending in
    // '/') or of the first numbered folder beside it. False when every one
    // is held by a running copy or cannot be made. A folder whose lock file
    // cannot be written at all is taken as it is (unlocked): the program
    // then reports that it cannot write its files, as it always has.
    bool acquire(const std::string& folder);

    // The folder asked for, and the folder whose files this copy owns
    // (ending in '/' when not empty; empty when refused).
    const std::string& requested() const { return requested_; }
    const std::string& folder() const { return owned_; }
    // True when another running copy holds `folder`'s own lock.
    bool folderInUse() const { return inUse_; }
    // The process id written in the lock of the copy that holds `folder`,
    // or 0 when it cannot be read.
    long holder() const { return holder_; }

    static constexpr int kLastCopy = 9;

  private:
    enum class Outcome { Locked, Busy, Unwritable };
    Outcome lock(const std::string& folder);
    void release();

    int fd_ = -1;
    std::string lockPath_;
    std::string requested_;
    std::string owned_;
    bool inUse_ = false;
    long holder_ = 0;
};

// "<folder>Tesserant-<copy>/": the folder of the copy-th running copy.
std::string copyFolder(const std::string& folder, int copy);

}  // namespace tesserant::shell

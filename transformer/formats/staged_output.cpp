// SPDX-License-Identifier: MIT
#include "transformer/formats/staged_output.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tesserant::formats {

namespace {

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(d);
    }
    return names;
}

}  // namespace

StagedOutput::~StagedOutput() {
    discard();
}

bool StagedOutput::begin(const std::string& finalPath, std::string& error) {
    discard();
    size_t slash = finalPath.rfind('/');
    // (assign, not = "x": GCC 12 at -O3 warns wrongly about the literal.)
    if (slash == std::string::npos) {
        finalFolder_.assign(1, '.');
    } else if (slash == 0) {
        finalFolder_.assign(1, '/');
    } else {
        finalFolder_ = finalPath.substr(0, slash);
    }
    fileName_ = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    if (fileName_.empty()) {
        error = "the output name " + finalPath + " is a folder";
        return false;
    }
    std::string pattern = finalFolder_ + "/.tesserant-partial-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        error = "cannot write in the folder " + finalFolder_ + ": " + std::strerror(errno);
        return false;
    }
    folder_ = buffer.data();
    stagedPath_ = folder_ + "/" + fileName_;
    return true;
}

bool StagedOutput::commit(std::string& error) {
    if (folder_.empty()) return false;
    std::vector<std::string> names = filesIn(folder_);
    // The named file last: until it is there, nothing looks complete.
    std::vector<std::string> order;
    for (const std::string& n : names)
        if (n != fileName_) order.push_back(n);
    for (const std::string& n : names)
        if (n == fileName_) order.push_back(n);
    for (const std::string& n : order) {
        std::string from = folder_ + "/" + n, to = finalFolder_ + "/" + n;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            error = "cannot move the finished output to " + to + ": " + std::strerror(errno);
            return false;
        }
    }
    ::rmdir(folder_.c_str());
    folder_.clear();
    return true;
}

void StagedOutput::discard() {
    if (folder_.empty()) return;
    for (const std::string& n : filesIn(folder_)) std::remove((folder_ + "/" + n).c_str());
    ::rmdir(folder_.c_str());
    folder_.clear();
}

}  // namespace tesserant::formats

// SPDX-License-Identifier: MIT
// What a path on the command line names: whether two paths are one file,
// and whether an output is a file, a folder, or a device or pipe (which is
// written into as it is, never replaced by a finished file moved over it).
#pragma once

#include <string>

namespace tesserant::batch {

bool sameFile(const std::string& a, const std::string& b);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// /dev/null, a named pipe, a terminal: neither a file nor a folder.
bool isDeviceOrPipe(const std::string& path);

}  // namespace tesserant::batch

// SPDX-License-Identifier: MIT
// The document of the single-document frame. The program keeps no document
// data and reads or writes no document file: everything lives in the form
// and the application object.
#pragma once

namespace tesserant::shell {

class CLattixDoc {
  public:
    // The names the document type carries.
    static constexpr const char* kNewFileName = "NTv2";
    static constexpr const char* kFileTypeId = "Lattix.Document";
    static constexpr const char* kFileTypeName = "NTv2 Document";
};

}  // namespace tesserant::shell

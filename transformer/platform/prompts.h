// SPDX-License-Identifier: MIT
// What the desktop framework's message boxes and file dialogs gave the
// transformer, as one small interface. The desktop shell implements it with
// real dialogs, the batch program with lines on standard error and fixed
// answers, and the tests with a recording fake (fake_prompts.h).
#pragma once

#include <optional>
#include <string>

namespace tesserant::platform {

// The icon of an OK message box. Questions always carry the question icon.
enum class MessageIcon { Stop, Exclamation, Information };

// A file-open or file-save dialog.
struct FileChoice {
    std::string title;   // "Select Grid File"
    std::string filter;  // "NTv2 binary grid (*.gsb)|*.gsb|NTv2 ASCII grid (*.asc)|*.asc||"
    std::string defaultExtension;  // "gsb": added when the typed name has no extension
    std::string initialPath;       // folder or file the dialog starts at; may be empty
    bool confirmReplace = true;    // save dialogs: ask before an existing file is replaced
};

class Prompts {
  public:
    virtual ~Prompts() = default;

    // A modal box with the text, an OK button and the icon; returns when closed.
    virtual void showMessage(const std::string& text, MessageIcon icon) = 0;

    // A modal Yes/No question with the question icon; true for Yes.
    virtual bool askYesNo(const std::string& question) = 0;

    // The full path of the chosen file, or nothing when the user cancelled.
    // Both dialogs hide the read-only check box.
    virtual std::optional<std::string> chooseOpenFile(const FileChoice& choice) = 0;
    virtual std::optional<std::string> chooseSaveFile(const FileChoice& choice) = 0;

    // The wait cursor around a long operation (nested calls are counted by
    // the implementation). The default shows nothing.
    virtual void beginWait() {}
    virtual void endWait() {}
};

// Shows the wait cursor for the life of the object.
class WaitCursor {
  public:
    explicit WaitCursor(Prompts& prompts) : prompts_(prompts) { prompts_.beginWait(); }
    ~WaitCursor() { prompts_.endWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    Prompts& prompts_;
};

}  // namespace tesserant::platform

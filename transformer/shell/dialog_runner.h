// SPDX-License-Identifier: MIT
// Runs the program's own modal dialogs. The program shows them with exec();
// tests put in a runner that fills the controls and presses OK or Cancel, so
// that no test ever waits on a modal window.
#pragma once

#include <QDialog>
#include <functional>

namespace tesserant::shell {

class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    virtual int run(QDialog& dialog) { return dialog.exec(); }
};

// A runner that hands each dialog to a function (tests).
class ScriptedDialogRunner : public DialogRunner {
  public:
    using Script = std::function<int(QDialog&)>;
    void push(Script script) { scripts_.push_back(std::move(script)); }
    int run(QDialog& dialog) override {
        ++shown;
        titles.push_back(dialog.windowTitle());
        if (scripts_.empty()) return QDialog::Rejected;
        Script script = std::move(scripts_.front());
        scripts_.erase(scripts_.begin());
        return script(dialog);
    }
    int shown = 0;
    QStringList titles;

  private:
    std::vector<Script> scripts_;
};

}  // namespace tesserant::shell

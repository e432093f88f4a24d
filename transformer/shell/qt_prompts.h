// SPDX-License-Identifier: MIT
// Message boxes, questions and file dialogs of the desktop program, on Qt.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "transformer/platform/prompts.h"

namespace tesserant::shell {

// "Desc (*.a)|*.a|All (*.*)|*.*||" as Qt's name filters; "*.*" matches every
// file, as it did on the original platform.
QStringList qtNameFilters(const std::string& filter);

class QtPrompts : public tesserant::platform::Prompts {
  public:
    // Boxes are centred on the parent when one is set (the main window).
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::string& text, tesserant::platform::MessageIcon icon) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(
        const tesserant::platform::FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(
        const tesserant::platform::FileChoice& choice) override;
    void beginWait() override;
    void endWait() override;

  private:
    std::optional<std::string> chooseFile(const tesserant::platform::FileChoice& choice, bool save);

    QPointer<QWidget> parent_;
};

}  // namespace tesserant::shell

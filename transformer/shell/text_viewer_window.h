// SPDX-License-Identifier: MIT
// The program's own read-only view of a text file, for when the desktop
// has no program to show it: the file in a fixed-width font (the program's
// files are laid out in columns), lines unbroken, with a button to read it
// again.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tesserant::shell {

class TextViewerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TextViewerWindow(const QString& path, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    QString text() const;
    // Reads the file again, keeping the place in it.
    void reload();

  private:
    QString path_;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace tesserant::shell

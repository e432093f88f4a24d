// SPDX-License-Identifier: MIT
// Shows a text file with the desktop's default handler for it (xdg-open),
// started without a shell, the path passed as one argument. When no handler
// starts, or the launcher says it found none, the file is shown in the
// program's own read-only window instead.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "transformer/platform/text_viewer.h"

namespace tesserant::shell {

class TextViewerWindow;

class QtTextViewer : public QObject, public tesserant::platform::TextViewer {
    Q_OBJECT
  public:
    explicit QtTextViewer(QString launcher = "xdg-open", QObject* parent = nullptr);
    ~QtTextViewer() override;

    // The built-in windows are made with this parent (the main window).
    void setWindowParent(QWidget* parent) { windowParent_ = parent; }

    // True for any path: the file is shown one way or the other.
    bool showFile(const std::string& path) override;

    // The built-in window showing the file, or none.
    TextViewerWindow* window(const QString& path) const;

  private:
    void showBuiltIn(const QString& path);

    QString launcher_;
    QPointer<QWidget> windowParent_;
    QHash<QString, QPointer<TextViewerWindow>> windows_;
};

}  // namespace tesserant::shell

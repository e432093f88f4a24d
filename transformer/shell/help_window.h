// SPDX-License-Identifier: MIT
// The program's help: its own pages in a window of their own, opened at a
// topic (101, the main form).
#pragma once

#include <QDialog>

class QTextBrowser;

namespace tesserant::shell {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(int topic);
    int topic() const { return topic_; }
    QString text() const;

  private:
    QTextBrowser* browser_ = nullptr;
    int topic_ = 0;
};

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// The program's help: its own pages in a window of their own, opened at a
// topic (101, the main form), with a box that finds words in them.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace tesserant::shell {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(int topic);
    // The same, with the focus in the search box (Help > Search..).
    void showSearch();
    int topic() const { return topic_; }
    QString text() const;

    // Marks every place of the words and goes to the next one after the
    // cursor (from the top again after the last); false when there is none.
    bool find(const QString& words);

  private:
    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* found_ = nullptr;
    int topic_ = 0;
};

}  // namespace tesserant::shell

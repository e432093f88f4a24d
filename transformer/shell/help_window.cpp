// SPDX-License-Identifier: MIT
#include "transformer/shell/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "transformer/shell/help_text.h"

namespace tesserant::shell {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("help");
    setWindowTitle("Tesserant Help");
    search_ = new QLineEdit(this);
    search_->setObjectName("helpSearch");
    search_->setPlaceholderText("Find in the help");
    search_->setClearButtonEnabled(true);
    found_ = new QLabel(this);
    found_->setObjectName("helpFound");
    browser_ = new QTextBrowser(this);
    // The contents list leads to the anchors of the page; nothing leads out.
    browser_->setOpenExternalLinks(false);
    browser_->setHtml(kHelpText);
    connect(search_, &QLineEdit::returnPressed, this, [this] { find(search_->text()); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& words) {
        browser_->moveCursor(QTextCursor::Start);
        find(words);
    });
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(found_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(browser_);
    resize(620, 520);
}

void HelpWindow::showTopic(int topic) {
    topic_ = topic;
    // Topic 101 is the main form; it is the one topic the program asks for.
    browser_->moveCursor(QTextCursor::Start);
    show();
    raise();
    activateWindow();
}

void HelpWindow::showSearch() {
    showTopic(101);
    search_->setFocus();
    search_->selectAll();
}

QString HelpWindow::text() const {
    return browser_->toPlainText();
}

bool HelpWindow::find(const QString& words) {
    QList<QTextEdit::ExtraSelection> marks;
    found_->clear();
    if (words.trimmed().isEmpty()) {
        browser_->setExtraSelections(marks);
        return false;
    }
    QTextCursor at(browser_->document());
    while (!(at = browser_->document()->find(words, at)).isNull()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = at;
        mark.format.setBackground(QColor(255, 225, 120));
        marks << mark;
    }
    browser_->setExtraSelections(marks);
    if (marks.isEmpty()) {
        found_->setText("Not found");
        return false;
    }
    if (!browser_->find(words)) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(words);
    }
    found_->setText(QString("%1 found").arg(marks.size()));
    return true;
}

}  // namespace tesserant::shell

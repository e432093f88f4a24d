// SPDX-License-Identifier: MIT
#include "transformer/shell/text_viewer_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tesserant::shell {

TextViewerWindow::TextViewerWindow(const QString& path, QWidget* parent)
    : QDialog(parent), path_(path) {
    setObjectName("textViewer");
    setWindowTitle(QString("Tesserant - %1").arg(QFileInfo(path).fileName()));
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* again = buttons->addButton("&Reload", QDialogButtonBox::ActionRole);
    connect(again, &QPushButton::clicked, this, &TextViewerWindow::reload);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(760, 480);
    reload();
}

QString TextViewerWindow::text() const {
    return text_->toPlainText();
}

void TextViewerWindow::reload() {
    QFile file(path_);
    const int place = text_->verticalScrollBar()->value();
    if (!file.open(QIODevice::ReadOnly)) {
        text_->setPlainText(
            QString("The file %1 cannot be read: %2").arg(path_, file.errorString()));
        return;
    }
    text_->setPlainText(QString::fromUtf8(file.readAll()));
    text_->verticalScrollBar()->setValue(place);
}

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
#include "transformer/shell/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "transformer/platform/file_filter.h"

namespace tesserant::shell {

namespace {

const char* const kCaption = "Tesserant";

QMessageBox::Icon boxIcon(tesserant::platform::MessageIcon icon) {
    switch (icon) {
        case tesserant::platform::MessageIcon::Stop:
            return QMessageBox::Critical;
        case tesserant::platform::MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case tesserant::platform::MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

QStringList qtNameFilters(const std::string& filter) {
    QStringList filters;
    for (const auto& entry : tesserant::platform::parseFileFilter(filter)) {
        QStringList patterns;
        for (const auto& pattern : entry.patterns)
            patterns << (pattern == "*.*" ? QString("*") : QString::fromStdString(pattern));
        // Qt takes the patterns from the parentheses at the end of the text,
        // so the description keeps its words and gets the patterns it filters by.
        QString description = QString::fromStdString(entry.description).trimmed();
        const int open = description.lastIndexOf('(');
        if (open > 0 && description.endsWith(')')) description = description.left(open).trimmed();
        filters << QString("%1 (%2)").arg(description, patterns.join(' '));
    }
    return filters;
}

void QtPrompts::showMessage(const std::string& text, tesserant::platform::MessageIcon icon) {
    QMessageBox box(boxIcon(icon), kCaption, QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

bool QtPrompts::askYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::chooseOpenFile(
    const tesserant::platform::FileChoice& choice) {
    return chooseFile(choice, false);
}

std::optional<std::string> QtPrompts::chooseSaveFile(
    const tesserant::platform::FileChoice& choice) {
    return chooseFile(choice, true);
}

std::optional<std::string> QtPrompts::chooseFile(const tesserant::platform::FileChoice& choice,
                                                 bool save) {
    QFileDialog dialog(parent_, QString::fromStdString(choice.title),
                       QString::fromStdString(choice.initialPath));
    dialog.setNameFilters(qtNameFilters(choice.filter));
    dialog.setDefaultSuffix(QString::fromStdString(choice.defaultExtension));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!choice.confirmReplace) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

void QtPrompts::beginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPrompts::endWait() {
    QApplication::restoreOverrideCursor();
}

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
#include "transformer/shell/qt_text_viewer.h"

#include <QProcess>

#include "transformer/shell/text_viewer_window.h"

namespace tesserant::shell {

QtTextViewer::QtTextViewer(QString launcher, QObject* parent)
    : QObject(parent), launcher_(std::move(launcher)) {}

QtTextViewer::~QtTextViewer() {
    for (const QPointer<TextViewerWindow>& window : windows_)
        if (window && !window->parent()) delete window.data();
}

bool QtTextViewer::showFile(const std::string& path) {
    if (path.empty()) return false;
    const QString file = QString::fromStdString(path);
    auto* process = new QProcess(this);
    // The launcher ends once it has handed the file over: an exit status
    // other than 0 means it found no program for it.
    connect(process, &QProcess::finished, this,
            [this, process, file](int status, QProcess::ExitStatus exit) {
                if (status != 0 || exit != QProcess::NormalExit) showBuiltIn(file);
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, file](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart) return;
                showBuiltIn(file);
                process->deleteLater();
            });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(launcher_, {file});
    return true;
}

TextViewerWindow* QtTextViewer::window(const QString& path) const {
    return windows_.value(path);
}

void QtTextViewer::showBuiltIn(const QString& path) {
    QPointer<TextViewerWindow>& window = windows_[path];
    if (window) {
        window->reload();
    } else {
        window = new TextViewerWindow(path, windowParent_);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tesserant::shell

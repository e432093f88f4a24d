// SPDX-License-Identifier: MIT
#include "transformer/shell/qt_text_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace tesserant::shell {

bool QtTextViewer::showFile(const std::string& path) {
    if (path.empty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace tesserant::shell

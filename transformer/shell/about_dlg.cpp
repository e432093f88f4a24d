// SPDX-License-Identifier: MIT
#include "transformer/shell/about_dlg.h"

#include <QPainter>

#include "common/version.h"
#include "transformer/shell/dialog_builder.h"
#include "transformer/shell/pictures.h"

namespace tesserant::shell {

CAboutDlg::CAboutDlg(const QString& gdaName, QWidget* parent) : QDialog(parent) {
    setObjectName("100");
    setWindowTitle("About Tesserant");
    setFont(dialogFont());
    setFixedSize(duToPixelsX(150), duToPixelsY(149));
    DialogBuilder build(this);
    QLabel* icon = build.label(QString(), QRect(7, 7, 21, 20));
    icon->setPixmap(programIcon().pixmap(32, 32));
    build.label("Tesserant\nVersion 2.02 (18/10/01)", QRect(36, 8, 108, 20));
    build.label(QString("Release %1").arg(common::kProjectVersion), QRect(36, 27, 108, 9))
        ->setObjectName("release");
    const QString through = gdaName == "GDA94" ? QString() : QString(" (through GDA94)");
    QLabel* notice =
        build.label(QString("AGD <<-->> %1 coordinate transformation with NTv2 grid shift files%2.")
                        .arg(gdaName, through),
                    QRect(7, 38, 136, 20));
    notice->setObjectName("notice");
    notice->setWordWrap(true);
    QLabel* owners = build.label(
        "Copyright Corvane Spatial. Grid files remain the property of their publishers.",
        QRect(7, 60, 136, 20));
    owners->setWordWrap(true);
    QPushButton* ok = build.button(1, "OK", QRect(50, 128, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    static const QPixmap banner = aboutBanner();
    painter.drawPixmap(12, 150, banner);
}

}  // namespace tesserant::shell

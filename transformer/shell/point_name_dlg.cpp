// SPDX-License-Identifier: MIT
#include "transformer/shell/point_name_dlg.h"

#include "transformer/shell/dialog_builder.h"

namespace tesserant::shell {

CPointNameDlg::CPointNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("157");
    setWindowTitle("Enter a Point Name");
    setFont(dialogFont());
    setFixedSize(duToPixelsX(149), duToPixelsY(49));
    DialogBuilder build(this);
    build.group("Name", QRect(7, 4, 82, 38));
    name_ = build.edit(1047, QRect(14, 19, 68, 12));
    name_->setMaxLength(10);
    QPushButton* ok = build.button(1, "OK", QRect(96, 7, 46, 14));
    QPushButton* cancel = build.button(2, "Cancel", QRect(96, 26, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    keepTitleWhole(*this);
}

std::string CPointNameDlg::name() const {
    return name_->text().toStdString();
}

}  // namespace tesserant::shell

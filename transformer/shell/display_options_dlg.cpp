// SPDX-License-Identifier: MIT
#include "transformer/shell/display_options_dlg.h"

#include "transformer/shell/dialog_builder.h"

namespace tesserant::shell {

namespace {

const int kInputIds[4] = {1068, 1070, 1071, 1069};
const int kOutputIds[4] = {1072, 1074, 1075, 1073};
const char* const kTexts[3] = {"Projection (E,N, Map Grid Zone)", "Geographic (DMS)",
                               "Geographic (decimal degrees)"};

}  // namespace

CDisplayOptionsDlg::CDisplayOptionsDlg(int inputType, int outputType, QWidget* parent)
    : QDialog(parent) {
    setObjectName("136");
    setWindowTitle("Coordinate Display Options");
    setFont(dialogFont());
    setFixedSize(duToPixelsX(148), duToPixelsY(148));
    createGroup(input_, "Input Values", 7, kInputIds, kTexts);
    createGroup(output_, "Output Values", 68, kOutputIds, kTexts);
    DialogBuilder build(this);
    QPushButton* ok = build.button(1, "OK", QRect(18, 128, 50, 14));
    QPushButton* cancel = build.button(2, "Cancel", QRect(80, 128, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setRadioValue(input_, inputType);
    setRadioValue(output_, outputType);
    keepTitleWhole(*this);
}

// The value of a group is the position of its checked button: the three
// shown buttons, then the fourth, which is hidden and disabled.
void CDisplayOptionsDlg::createGroup(QButtonGroup& group, const QString& title, int top,
                                     const int ids[4], const char* const texts[3]) {
    DialogBuilder build(this);
    build.group(title, QRect(7, top, 134, 56));
    for (int value = 0; value < 4; ++value) {
        const QString text = value < 3 ? texts[value] : QString();
        const int row = value < 3 ? value : 2;
        QRadioButton* radio =
            build.radio(ids[value], text, QRect(14, top + 12 + 13 * row, 124, 10));
        group.addButton(radio, value);
        if (value == 3) {
            radio->setVisible(false);
            radio->setEnabled(false);
        }
    }
}

}  // namespace tesserant::shell

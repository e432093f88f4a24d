// SPDX-License-Identifier: MIT
// Places the controls of a dialog template: each at its rectangle in dialog
// units, with its id as object name. Controls are siblings (as in the
// templates), group boxes first so that the controls stay on top of them.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "transformer/shell/dialog_units.h"

namespace tesserant::shell {

// The 8-point font of the form and the dialogs.
QFont dialogFont();

class DialogBuilder {
  public:
    explicit DialogBuilder(QWidget* owner) : owner_(owner) {}

    QGroupBox* group(const QString& title, const QRect& du, int id = 0);
    QLabel* label(const QString& text, const QRect& du, int id = 0);
    QLineEdit* edit(int id, const QRect& du, bool readOnly = false);
    QPushButton* button(int id, const QString& text, const QRect& du);
    QRadioButton* radio(int id, const QString& text, const QRect& du);
    QCheckBox* check(int id, const QString& text, const QRect& du);

  private:
    template <typename W>
    W* place(W* widget, const QRect& du, int id);

    QWidget* owner_;
};

// Checks the button of the value, or none when the value has no button.
void setRadioValue(QButtonGroup& group, int value);

// The desktop's title bar cuts a title longer than a dialog leaves room for
// beside its icon and buttons: such a dialog is made wider, its controls
// moved to stay centred. Called once the controls are placed.
void keepTitleWhole(QDialog& dialog);
// The room a title needs: its width in the bold application font and the
// title bar's icon and buttons.
int titleRoom(const QString& title);

}  // namespace tesserant::shell

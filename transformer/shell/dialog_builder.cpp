// SPDX-License-Identifier: MIT
#include "transformer/shell/dialog_builder.h"

#include <QApplication>
#include <QFontMetrics>

namespace tesserant::shell {

QFont dialogFont() {
    // A condensed sans serif comes closest to the width of the original
    // 8-point dialog font, for which the dialog units are made.
    QFont font("DejaVu Sans Condensed");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

template <typename W>
W* DialogBuilder::place(W* widget, const QRect& du, int id) {
    widget->setGeometry(duRect(du.x(), du.y(), du.width(), du.height()));
    if (id != 0) widget->setObjectName(QString::number(id));
    return widget;
}

QGroupBox* DialogBuilder::group(const QString& title, const QRect& du, int id) {
    auto* box = place(new QGroupBox(title, owner_), du, id);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* DialogBuilder::label(const QString& text, const QRect& du, int id) {
    return place(new QLabel(text, owner_), du, id);
}

QLineEdit* DialogBuilder::edit(int id, const QRect& du, bool readOnly) {
    auto* field = place(new QLineEdit(owner_), du, id);
    field->setReadOnly(readOnly);
    return field;
}

QPushButton* DialogBuilder::button(int id, const QString& text, const QRect& du) {
    auto* push = place(new QPushButton(text, owner_), du, id);
    push->setAutoDefault(false);
    return push;
}

QRadioButton* DialogBuilder::radio(int id, const QString& text, const QRect& du) {
    return place(new QRadioButton(text, owner_), du, id);
}

QCheckBox* DialogBuilder::check(int id, const QString& text, const QRect& du) {
    return place(new QCheckBox(text, owner_), du, id);
}

int titleRoom(const QString& title) {
    // The window manager's icon, its three buttons and the margins.
    constexpr int kTitleBarFurniture = 120;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarFurniture;
}

void keepTitleWhole(QDialog& dialog) {
    const int extra = titleRoom(dialog.windowTitle()) - dialog.width();
    if (extra <= 0) return;
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->x() + extra / 2, child->y());
    dialog.setFixedSize(dialog.width() + extra, dialog.height());
}

void setRadioValue(QButtonGroup& group, int value) {
    if (QAbstractButton* button = group.button(value)) {
        button->setChecked(true);
        return;
    }
    // No button for the value: none is checked.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons()) button->setChecked(false);
    group.setExclusive(true);
}

}  // namespace tesserant::shell

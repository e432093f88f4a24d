// SPDX-License-Identifier: MIT
#include "transformer/shell/bitmap_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "transformer/shell/pictures.h"

namespace tesserant::shell {

BitmapButton::BitmapButton(ButtonFace face, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), face_(face) {
    setText(caption);
    setFixedSize(80, 40);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
}

// The face is drawn for 80 x 40 and scaled to the button's size (the form
// makes its buttons larger with the window).
void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.scale(width() / 80.0, height() / 40.0);
    FaceState state = FaceState::Up;
    if (!isEnabled())
        state = FaceState::Disabled;
    else if (isDown())
        state = FaceState::Down;
    else if (hasFocus())
        state = FaceState::Focused;
    drawButtonFace(painter, QRect(0, 0, 80, 40), face_, text(), state);
}

// Enter is taken on its release, as the original buttons did; the press is
// swallowed so that it reaches nothing else either. Only a release whose
// first press came to this button counts: Enter pressed to close a message
// box, or held while a window opened, lets go over the button that has the
// focus then, and must not run its command as well.
void BitmapButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat()) enterPressed_ = true;
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BitmapButton::keyReleaseEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        event->accept();
        const bool pressedHere = enterPressed_;
        enterPressed_ = false;
        if (pressedHere && isEnabled()) click();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void BitmapButton::focusOutEvent(QFocusEvent* event) {
    enterPressed_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace tesserant::shell

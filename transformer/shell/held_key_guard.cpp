// SPDX-License-Identifier: MIT
#include "transformer/shell/held_key_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tesserant::shell {

HeldKeyGuard::HeldKeyGuard(QObject* parent) : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

HeldKeyGuard::~HeldKeyGuard() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) {
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Escape:
                    return true;
                default:
                    break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tesserant::shell

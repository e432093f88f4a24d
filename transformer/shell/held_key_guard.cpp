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
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            break;
        default:
            return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::KeyRelease) {
        released_.insert(key->key(), key->timestamp());
        return key->isAutoRepeat() || QObject::eventFilter(watched, event);
    }
    if (key->isAutoRepeat()) return true;
    // A press at the very time of the key's last release is the server's
    // repeat. (Events made without a time carry 0.)
    const auto last = released_.constFind(key->key());
    if (key->timestamp() != 0 && last != released_.cend() && *last == key->timestamp()) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tesserant::shell

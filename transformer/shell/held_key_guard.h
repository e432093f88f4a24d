// SPDX-License-Identifier: MIT
// A key held down repeats, and a repeated Enter or Esc would press whatever
// button or box comes up under it: close a warning unread, answer the next
// question, or press EXIT in a window that has just opened. The guard, set
// on the whole application, lets only the first press of these keys through.
//
// A repeat is known by its flag, or, since the X server's repeats are not
// always flagged, by its time: the server sends each repeat as a release and
// a press at the same moment, which no hand can do.
#pragma once

#include <QHash>
#include <QObject>

namespace tesserant::shell {

class HeldKeyGuard : public QObject {
    Q_OBJECT
  public:
    // Installs itself on the application for its lifetime.
    explicit HeldKeyGuard(QObject* parent = nullptr);
    ~HeldKeyGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The time of each guarded key's last release.
    QHash<int, quint64> released_;
};

}  // namespace tesserant::shell

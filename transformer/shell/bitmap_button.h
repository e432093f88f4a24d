// SPDX-License-Identifier: MIT
// The form's four picture buttons. Each draws its own face for the states
// up, down, focused and disabled, 80 x 40 pixels, and runs its command when
// Enter, pressed while it has the focus, is released.
#pragma once

#include <QAbstractButton>

namespace tesserant::shell {

enum class ButtonFace { Gda, Agd, Clear, Exit };

class BitmapButton : public QAbstractButton {
    Q_OBJECT
  public:
    BitmapButton(ButtonFace face, const QString& caption, QWidget* parent = nullptr);

    ButtonFace face() const { return face_; }
    QSize sizeHint() const override { return QSize(80, 40); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    ButtonFace face_;
    bool enterPressed_ = false;
};

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// Coordinate Display Options: how the form's coordinates are typed and
// shown (0 projection, 1 degrees-minutes-seconds, 2 decimal degrees).
#pragma once

#include <QButtonGroup>
#include <QDialog>

namespace tesserant::shell {

class CDisplayOptionsDlg : public QDialog {
    Q_OBJECT
  public:
    CDisplayOptionsDlg(int inputType, int outputType, QWidget* parent = nullptr);

    int inputType() const { return input_.checkedId(); }
    int outputType() const { return output_.checkedId(); }

  private:
    void createGroup(QButtonGroup& group, const QString& title, int top, const int ids[4],
                     const char* const texts[3]);

    QButtonGroup input_;
    QButtonGroup output_;
};

}  // namespace tesserant::shell

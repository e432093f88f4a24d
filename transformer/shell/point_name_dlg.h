// SPDX-License-Identifier: MIT
// Enter a Point Name: the name of the next line of the results file.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace tesserant::shell {

class CPointNameDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CPointNameDlg(QWidget* parent = nullptr);

    std::string name() const;

  private:
    QLineEdit* name_ = nullptr;
};

}  // namespace tesserant::shell

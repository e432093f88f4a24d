// SPDX-License-Identifier: MIT
// The About box: program name, version, the owners' notices and the banner.
#pragma once

#include <QDialog>

namespace tesserant::shell {

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// What the status bar says about the grid in use: its file name, the
// VERSION of its header (a demonstration grid, VERSION "DEMOONLY", is marked
// as one) and the datums its header names; or how to load one.
#pragma once

#include <QLabel>
#include <QString>

namespace tesserant::grid {
class GridState;
}

namespace tesserant::shell {

struct GridStatus {
    bool loaded = false;
    bool demonstration = false;
    QString name;     // the file name, or what to do without a grid
    QString figures;  // VERSION and datums, after the name
    QString details;  // the tool tip: the full path and the header's figures
    QString text() const { return name + figures; }
};

GridStatus describeGrid(tesserant::grid::GridState& grid);

// The status line of the grid. In a narrow window the file name gives way
// (shortened in its middle) before the VERSION and the datums do.
class GridStatusLabel : public QLabel {
    Q_OBJECT
  public:
    explicit GridStatusLabel(QWidget* parent = nullptr);
    void setStatus(const GridStatus& status);
    const GridStatus& status() const { return status_; }
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    GridStatus status_;
};

}  // namespace tesserant::shell

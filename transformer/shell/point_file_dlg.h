// SPDX-License-Identifier: MIT
// Point File Transformation: the input and output files of a point-file
// run, the input's format and the two coordinate types.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace tesserant::shell {

class CLattixApp;

// Format 0 DAT, 1 CSV, 2 not known; coordinate types 0 projection, 1
// separate DMS, 2 decimal degrees, 3 packed ddd.mmss.
struct PointFileSettings {
    std::string inputPath;
    std::string outputPath;
    int format = 0;
    int inputType = 1;
    int outputType = 1;
    // The files of the last run, where the file dialogs start.
    std::string lastInputPath;
    std::string lastOutputPath;
};

class CPointFileDlg : public QDialog {
    Q_OBJECT
  public:
    CPointFileDlg(CLattixApp& app, const PointFileSettings& settings, QWidget* parent = nullptr);

    const PointFileSettings& settings() const { return settings_; }

  public slots:
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setInputPath(const std::string& path);
    void takeTypedPath(QLineEdit* edit);
    void createInputControls();
    void createOutputControls();
    void refresh();
    void chooseInputFile();
    void chooseOutputFile();
    void viewInputFile();
    void clearPaths();

    CLattixApp& app_;
    PointFileSettings settings_;
    QButtonGroup format_;
    QButtonGroup inputType_;
    QButtonGroup outputType_;
    QLineEdit* inputEdit_ = nullptr;
    QLineEdit* outputEdit_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* clear_ = nullptr;
};

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
#include "transformer/shell/point_file_dlg.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QUrl>

#include "transformer/shell/dialog_builder.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/point_file_guess.h"
#include "transformer/workflow/program_files.h"

namespace tesserant::shell {

namespace {

constexpr int kFormatUnknown = 2;

const char* const kDatFirst =
    "Tesserant Data (*.dat)|*.dat|Comma Separated (*.csv)|*.csv|All files (*.*)|*.*||";
const char* const kCsvFirst =
    "Comma Separated (*.csv)|*.csv|Tesserant Data (*.dat)|*.dat|All files (*.*)|*.*||";

// A path as it is typed or pasted: blanks around it, quotes, a file URL.
std::string typedPath(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    if (text.startsWith("file://")) text = QUrl(text).toLocalFile();
    if (text.startsWith("~/")) text = QDir::homePath() + text.mid(1);
    if (text.isEmpty()) return std::string();
    return QFileInfo(text).absoluteFilePath().toStdString();
}

}  // namespace

CPointFileDlg::CPointFileDlg(CLattixApp& app, const PointFileSettings& settings, QWidget* parent)
    : QDialog(parent), app_(app), settings_(settings) {
    setObjectName("158");
    setWindowTitle("Point File Transformation");
    setFont(dialogFont());
    setFixedSize(duToPixelsX(211), duToPixelsY(233));
    createInputControls();
    createOutputControls();
    DialogBuilder build(this);
    clear_ = build.button(1065, "Clear", QRect(7, 212, 50, 14));
    QPushButton* ok = build.button(1, "OK", QRect(96, 212, 50, 14));
    QPushButton* cancel = build.button(2, "Cancel", QRect(154, 212, 50, 14));
    ok->setDefault(true);
    connect(clear_, &QPushButton::clicked, this, &CPointFileDlg::clearPaths);
    connect(ok, &QPushButton::clicked, this, &CPointFileDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setRadioValue(format_, settings_.format);
    setRadioValue(inputType_, settings_.inputType);
    setRadioValue(outputType_, settings_.outputType);
    // A click sets its value at once.
    connect(&format_, &QButtonGroup::idClicked, this, [this](int v) { settings_.format = v; });
    connect(&inputType_, &QButtonGroup::idClicked, this,
            [this](int v) { settings_.inputType = v; });
    connect(&outputType_, &QButtonGroup::idClicked, this,
            [this](int v) { settings_.outputType = v; });
    refresh();
    keepTitleWhole(*this);
}

void CPointFileDlg::createInputControls() {
    DialogBuilder build(this);
    build.group("Input File", QRect(7, 7, 197, 100));
    build.group("Coordinate Type", QRect(14, 37, 132, 64));
    build.group("Format", QRect(152, 37, 46, 40));
    // The paths may be typed or pasted too: a field shows the whole path
    // while it has the focus, its shortened form otherwise.
    inputEdit_ = build.edit(1049, QRect(14, 19, 132, 12));
    QPushButton* choose = build.button(1051, "&...", QRect(152, 18, 18, 14));
    view_ = build.button(1067, "&View", QRect(172, 18, 26, 14));
    inputType_.addButton(
        build.radio(1061, "Projection (E,N,  Map Grid Zone)", QRect(20, 48, 124, 10)), 0);
    inputType_.addButton(build.radio(1062, "Geog. (separate DMS)", QRect(20, 60, 124, 10)), 1);
    inputType_.addButton(build.radio(1063, "Geog. (decimal degrees)", QRect(20, 72, 124, 10)), 2);
    inputType_.addButton(build.radio(1032, "Geog. (HP DMS)", QRect(20, 84, 124, 10)), 3);
    format_.addButton(build.radio(1053, "DAT", QRect(158, 49, 36, 10)), 0);
    format_.addButton(build.radio(1054, "CSV", QRect(158, 61, 36, 10)), 1);
    connect(choose, &QPushButton::clicked, this, &CPointFileDlg::chooseInputFile);
    connect(view_, &QPushButton::clicked, this, &CPointFileDlg::viewInputFile);
}

void CPointFileDlg::createOutputControls() {
    DialogBuilder build(this);
    build.group("Output File", QRect(7, 112, 197, 94));
    build.group("Coordinate Type", QRect(14, 142, 132, 58));
    outputEdit_ = build.edit(1042, QRect(14, 124, 132, 12));
    QPushButton* choose = build.button(1052, "&...", QRect(152, 123, 18, 14));
    outputType_.addButton(build.radio(1068, "Proj (E,N,  Zone)", QRect(20, 152, 124, 10)), 0);
    outputType_.addButton(build.radio(1064, "Geog. (separate DMS)", QRect(20, 163, 124, 10)), 1);
    outputType_.addButton(build.radio(1066, "Geog. (decimal degrees)", QRect(20, 174, 124, 10)), 2);
    outputType_.addButton(build.radio(1033, "Geog. (HP DMS)", QRect(20, 185, 124, 10)), 3);
    connect(choose, &QPushButton::clicked, this, &CPointFileDlg::chooseOutputFile);
    for (QLineEdit* edit : {inputEdit_, outputEdit_}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { takeTypedPath(edit); });
    }
}

bool CPointFileDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == inputEdit_ || watched == outputEdit_)) {
        const std::string& path =
            watched == inputEdit_ ? settings_.inputPath : settings_.outputPath;
        static_cast<QLineEdit*>(watched)->setText(QString::fromStdString(path));
    }
    return QDialog::eventFilter(watched, event);
}

void CPointFileDlg::takeTypedPath(QLineEdit* edit) {
    const std::string path = typedPath(edit->text());
    if (edit == inputEdit_) {
        if (path != settings_.inputPath) setInputPath(path);
    } else {
        settings_.outputPath = path;
    }
    refresh();
}

// A new input file: its extension gives the format, and its first point
// line the coordinate type when the line leaves no doubt.
void CPointFileDlg::setInputPath(const std::string& path) {
    settings_.inputPath = path;
    const QString extension = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    settings_.format = extension == "dat" ? 0 : extension == "csv" ? 1 : kFormatUnknown;
    setRadioValue(format_, settings_.format);
    if (settings_.format == kFormatUnknown) return;
    if (auto type = guessCoordinateType(path, settings_.format)) {
        settings_.inputType = *type;
        setRadioValue(inputType_, *type);
    }
}

void CPointFileDlg::refresh() {
    const bool hasInput = !settings_.inputPath.empty();
    const bool hasOutput = !settings_.outputPath.empty();
    clear_->setEnabled(hasInput || hasOutput);
    view_->setEnabled(hasInput);
    for (QAbstractButton* radio : format_.buttons()) radio->setEnabled(hasInput);
    for (QAbstractButton* radio : inputType_.buttons()) radio->setEnabled(hasInput);
    for (QAbstractButton* radio : outputType_.buttons()) radio->setEnabled(hasOutput);
    const auto show = [](QLineEdit* edit, const std::string& path) {
        edit->setText(
            QString::fromStdString(edit->hasFocus() ? path : shortenPath(path, 35, 10, 20)));
    };
    show(inputEdit_, settings_.inputPath);
    show(outputEdit_, settings_.outputPath);
}

void CPointFileDlg::chooseInputFile() {
    tesserant::platform::FileChoice choice;
    choice.title = "Select point file to transform";
    choice.filter = settings_.format == 1 ? kCsvFirst : kDatFirst;
    choice.initialPath =
        settings_.inputPath.empty() ? settings_.lastInputPath : settings_.inputPath;
    if (auto picked = app_.prompts().chooseOpenFile(choice)) setInputPath(*picked);
    refresh();
}

void CPointFileDlg::chooseOutputFile() {
    tesserant::platform::FileChoice choice;
    choice.title = "Select file for output of transformed points";
    choice.filter = "All files (*.*)|*.*||";
    choice.confirmReplace = true;
    choice.initialPath =
        !settings_.outputPath.empty() ? settings_.outputPath : settings_.lastOutputPath;
    if (auto picked = app_.prompts().chooseSaveFile(choice)) settings_.outputPath = *picked;
    refresh();
}

void CPointFileDlg::viewInputFile() {
    if (!settings_.inputPath.empty()) app_.viewFileInEditor(settings_.inputPath);
}

void CPointFileDlg::clearPaths() {
    settings_.inputPath.clear();
    settings_.outputPath.clear();
    refresh();
}

// Each check names what is missing and keeps the dialog open.
void CPointFileDlg::accept() {
    // A path still being typed counts.
    for (QLineEdit* edit : {inputEdit_, outputEdit_})
        if (edit->hasFocus()) takeTypedPath(edit);
    const char* problem = nullptr;
    if (settings_.inputPath.empty())
        problem = "Please select an input file.";
    else if (settings_.outputPath.empty())
        problem = "Please select an output file.";
    else if (settings_.inputPath == settings_.outputPath)
        problem = "Input and output files must be different.";
    else if (settings_.format == kFormatUnknown)
        problem = "Please select specify the format of the file.";
    if (problem) {
        app_.prompts().showMessage(problem, tesserant::platform::MessageIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

}  // namespace tesserant::shell

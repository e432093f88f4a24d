// SPDX-License-Identifier: MIT
#include "transformer/shell/lattix_app.h"

#include <QFileInfo>

#include "common/text_format.h"
#include "transformer/shell/lattix_frame.h"
#include "transformer/shell/numeric_locale.h"

namespace tesserant::shell {

using tesserant::platform::MessageIcon;

CLattixApp::CLattixApp(ShellServices services)
    : services_(std::move(services)), prompts_(std::make_unique<GatedPrompts>(*services_.prompts)) {
    keepNumbersInCForm();
    std::string directory = services_.filesDirectory;
    if (directory.empty()) directory = programDirectory();
    std::string fallback = services_.fallbackDirectory;
    if (fallback.empty()) fallback = userDataDirectory();
    // The folder the files go to, as ProgramFiles chooses it; the lock is
    // taken there before either file is opened.
    const std::string folder =
        fallback.empty() || programFolderRefusal(directory).empty() ? directory : fallback;
    if (lock_.acquire(folder) && lock_.folderInUse()) {
        directory = lock_.folder();
        fallback.clear();
    }
    files_ = std::make_unique<ProgramFiles>(*prompts_, *services_.viewer, directory, fallback);
    grid_ = std::make_unique<tesserant::grid::GridState>(*prompts_, *services_.settings, *files_);
    if (std::string samples = installedDataDirectory(programDirectory()); !samples.empty())
        grid_->startFolder = samples + "grids/";
}

// The frame goes first (it saves the form's settings and empties the
// previous points); then the grid file and its table are released, and
// the log and the default output file are closed last.
CLattixApp::~CLattixApp() {
    frame_.reset();
    grid_.reset();
    files_.reset();
}

std::string CLattixApp::filesInUseText() const {
    const std::string process =
        lock_.holder() > 0 ? common::format(" (process %ld)", lock_.holder()) : std::string();
    const char* taken = lock_.requested().c_str();
    return common::format(
        "Another copy of Tesserant is running%s and writes its log and default output file "
        "here:\n%sTesserant.log\n%sTesserant.out",
        process.c_str(), taken, taken);
}

// Every grid message of the start is shown, and logged, before the main
// window opens.
bool CLattixApp::initInstance() {
    if (lock_.folderInUse() && lock_.folder().empty()) {
        prompts_->showMessage(
            filesInUseText() + common::format("\n\nNo folder for this copy's own files could be "
                                              "made beside them (Tesserant-2 to Tesserant-%d), "
                                              "so this copy does not start.",
                                              ProgramLock::kLastCopy),
            MessageIcon::Stop);
        return false;
    }
    grid_->loadGridSettings();
    // The titles name the GDA side the program starts on.
    if (settings().readInt("Datum", "GdaSide", 0) == 1) files_->datums = "AGD <<-->> GDA2020";
    files_->createLog();
    files_->createDefaultOutput();
    if (lock_.folderInUse()) {
        files_->reportAndLog(filesInUseText() +
                                 "\n\nThis copy leaves them alone and writes its "
                                 "own:\n" +
                                 files_->logPath() + "\n" + files_->defaultOutputPath(),
                             MessageIcon::Information);
    }
    openGrid();
    if (!createMainWindow()) return false;
    frame_->show();
    frame_->repaint();
    // A notice shown before the window is covered by the status bar's own
    // texts once the window shows.
    if (!files_->relocationNotice().empty())
        frame_->showStatusMessage(QString::fromStdString(files_->relocationNotice()).trimmed());
    flushLog();
    return true;
}

void CLattixApp::openGrid() {
    grid_->openGridFile();
    if (grid_->gridState == tesserant::grid::kGridOpened) grid_->readGridHeaders();
    if (grid_->gridState != tesserant::grid::kGridOpened) grid_->selectGridFile(true);
}

bool CLattixApp::createMainWindow() {
    frame_ = std::make_unique<CMainFrame>(*this);
    frame_->initialUpdate();
    return true;
}

// A log that could not be made is left as it is: trying again would only
// add a box to every command.
void CLattixApp::flushLog() {
    const QString path = QString::fromStdString(files_->logPath());
    if (!path.isEmpty() && QFileInfo(path).isWritable()) files_->recreateLog();
}

}  // namespace tesserant::shell

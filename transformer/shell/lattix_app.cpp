// SPDX-License-Identifier: MIT
#include "transformer/shell/lattix_app.h"

#include <QApplication>
#include <QStringList>

#include "transformer/shell/lattix_frame.h"
#include "transformer/shell/numeric_locale.h"

namespace tesserant::shell {

CLattixApp::CLattixApp(ShellServices services) : services_(std::move(services)) {
    keepNumbersInCForm();
    std::string directory = services_.filesDirectory;
    if (directory.empty()) directory = programDirectory();
    std::string fallback = services_.fallbackDirectory;
    if (fallback.empty()) fallback = userDataDirectory();
    files_ =
        std::make_unique<ProgramFiles>(*services_.prompts, *services_.viewer, directory, fallback);
    grid_ = std::make_unique<tesserant::grid::GridState>(*services_.prompts, *services_.settings,
                                                         *files_);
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

// Every grid message of the start is shown, and logged, before the main
// window opens.
bool CLattixApp::initInstance() {
    grid_->loadGridSettings();
    files_->createLog();
    files_->createDefaultOutput();
    openGrid();
    if (!createMainWindow()) return false;
    frame_->show();
    frame_->repaint();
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
    QStringList notices;
    if (!files_->relocationNotice().empty())
        notices << QString::fromStdString(files_->relocationNotice());
    // Without a grid (the question at the start answered No) the form can
    // do nothing; the status bar says where a grid is loaded.
    if (!grid_->gridTable)
        notices << QString("No grid shift file is loaded: load one with File > Import Grid File.");
    if (!notices.isEmpty()) frame_->showStatusMessage(notices.join("  "));
    return true;
}

}  // namespace tesserant::shell

// SPDX-License-Identifier: MIT
// The application object: starts the program in its fixed order, owns the
// program-wide state (grid, log, default interactive output file) and the
// services every window uses, and closes everything at the end.
#pragma once

#include <memory>
#include <string>

#include "transformer/grid/grid_state.h"
#include "transformer/platform/prompts.h"
#include "transformer/platform/settings_store.h"
#include "transformer/platform/text_viewer.h"
#include "transformer/shell/dialog_runner.h"
#include "transformer/shell/gated_prompts.h"
#include "transformer/shell/held_key_guard.h"
#include "transformer/shell/program_lock.h"
#include "transformer/workflow/program_files.h"

namespace tesserant::shell {

class CMainFrame;

// What the program is given to talk to the user and the desktop. The
// program passes the Qt ones; tests pass recording fakes.
struct ShellServices {
    tesserant::platform::Prompts* prompts = nullptr;
    tesserant::platform::SettingsStore* settings = nullptr;
    tesserant::platform::TextViewer* viewer = nullptr;
    DialogRunner* dialogs = nullptr;
    // Folder of the log and default output file; the program's own folder
    // when empty, the per-user data folder when that cannot be written.
    std::string filesDirectory;
    std::string fallbackDirectory;
};

class CLattixApp {
  public:
    explicit CLattixApp(ShellServices services);
    ~CLattixApp();
    CLattixApp(const CLattixApp&) = delete;
    CLattixApp& operator=(const CLattixApp&) = delete;

    // The start-up sequence; false when the main window cannot be made, or
    // when another running copy leaves this one no files of its own.
    bool initInstance();

    CMainFrame* mainFrame() const { return frame_.get(); }
    GatedPrompts& prompts() { return *prompts_; }
    tesserant::platform::SettingsStore& settings() { return *services_.settings; }
    DialogRunner& dialogs() { return *services_.dialogs; }
    tesserant::grid::GridState& grid() { return *grid_; }
    ProgramFiles& files() { return *files_; }

    void appendToLog(const std::string& text) { files_->appendToLog(text); }
    void reportAndLog(const std::string& text, tesserant::platform::MessageIcon icon) {
        files_->reportAndLog(text, icon);
    }
    void viewFileInEditor(const std::string& path) { files_->viewFileInEditor(path); }
    std::string logPath() const { return files_->logPath(); }
    std::string defaultOutputPath() const { return files_->defaultOutputPath(); }
    // Writes out what the log holds, so that the file on disk is complete.
    void flushLog();
    const ProgramLock& lock() const { return lock_; }

  private:
    void openGrid();
    bool createMainWindow();
    std::string filesInUseText() const;

    ShellServices services_;
    HeldKeyGuard heldKeys_;
    std::unique_ptr<GatedPrompts> prompts_;
    ProgramLock lock_;
    std::unique_ptr<ProgramFiles> files_;
    std::unique_ptr<tesserant::grid::GridState> grid_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace tesserant::shell

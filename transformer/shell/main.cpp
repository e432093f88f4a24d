// SPDX-License-Identifier: MIT
// tesserant: the desktop program.
#include <QApplication>
#include <iostream>

#include "transformer/shell/command_line.h"
#include "transformer/shell/dialog_runner.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/lattix_frame.h"
#include "transformer/shell/qt_prompts.h"
#include "transformer/shell/qt_settings_store.h"
#include "transformer/shell/qt_text_viewer.h"

int main(int argc, char* argv[]) {
    if (auto status = tesserant::shell::answerInfoOptions(argc, argv, std::cout)) return *status;
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Corvane Spatial");
    QCoreApplication::setApplicationName("Tesserant");

    tesserant::shell::QtPrompts prompts;
    tesserant::shell::QtSettingsStore settings;
    tesserant::shell::QtTextViewer viewer;
    tesserant::shell::DialogRunner dialogs;
    tesserant::shell::ShellServices services{&prompts, &settings, &viewer, &dialogs, {}, {}};

    tesserant::shell::CLattixApp app(services);
    if (!app.initInstance()) return 1;
    prompts.setParent(app.mainFrame());
    viewer.setWindowParent(app.mainFrame());
    return application.exec();
}

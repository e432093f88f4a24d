#include "transformer/shell/lattix_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "transformer/shell/about_dlg.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/help_window.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/lattix_doc.h"
#include "transformer/shell/lattix_view.h"
#include "transformer/shell/pictures.h"

namespace tesserant::shell {

namespace {

constexpr int kPaneWidth = 170;

}  // namespace

CMainFrame::CMainFrame(CLattixApp& app)
    : QMainWindow(nullptr), app_(app), document_(std::make_unique<CLattixDoc>()) {
    setObjectName("128");
    setWindowTitle("Tesserant");
    setWindowIcon(programIcon());
    view_ = new CLattixView(app_, this);
    setCentralWidget(view_);
    createActions();
    createMenus();
    createStatusBar();
    connectCommands();
    resize(640, 410);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::initialUpdate() {
    view_->initialUpdate();
    updateCommandStates();
}

QAction* CMainFrame::addCommand(int id, const QString& text, const QString& prompt,
                                const QKeySequence& key) {
    // The menu text carries its accelerator after a tab.
    QString label = text;
    if (!key.isEmpty()) label += "\t" + key.toString(QKeySequence::NativeText);
    auto* action = new QAction(label, this);
    action->setObjectName(idName(id));
    action->setStatusTip(prompt);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    actions_.insert(id, action);
    addAction(action);
    return action;
}

void CMainFrame::createActions() {
    addCommand(kFileInput, "&Input..", "Open a file of points to transform",
               QKeySequence(Qt::CTRL | Qt::Key_I));
    addCommand(kFileOutput, "&Output..", "Select an interactive output file",
               QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(kImportGrid, "I&mport Grid File", "Import a Grid Shift File to interpolate from");
    addCommand(kExportGrid, "&Export Grid File",
               "Export the Grid Shift File to a text file in NTv2 format");
    addCommand(kViewLog, "&Log File", "View the contents of the log file");
    addCommand(kViewDefaultOutput, "&Default Output", "View contents of default interactive ouput",
               QKeySequence(Qt::CTRL | Qt::Key_D));
    addCommand(kViewPointFileOutput, "&Point File Output",
               "View results of the previous point file transformation",
               QKeySequence(Qt::CTRL | Qt::Key_P));
    addCommand(kViewInteractiveOutput, "I&nteractive Output",
               "View file containing interactive output results",
               QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(kAppExit, "E&xit", "Quit Tesserant");
    addCommand(kToGda94, "to &GDA94...", "Convert input from AGD to GDA94",
               QKeySequence(Qt::CTRL | Qt::Key_G));
    addCommand(kToAgd, "to &AGD...", "Convert input from GDA94 to AGD",
               QKeySequence(Qt::CTRL | Qt::Key_A));
    addCommand(kCoordinateDisplay, "&Coordinate Display",
               "Modify coordinate type for entry/display ");
    addCommand(kModeInteractive, "&Interactive",
               "Coordinates to transform are entered via the keyboard")
        ->setCheckable(true);
    addCommand(kModePointFile, "&Point File",
               "Coordinates to transform are read from an input file")
        ->setCheckable(true);
    addCommand(kHelpContents, "Contents", "Opens Help", QKeySequence(Qt::Key_F1));
    addCommand(kHelpSearch, "&Search..", "List Help topics");
    addCommand(kAbout, "&About Tesserant...", "Display program information");
}

void CMainFrame::createMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction(action(kFileInput));
    file->addAction(action(kFileOutput));
    file->addSeparator();
    file->addAction(action(kImportGrid));
    file->addAction(action(kExportGrid));
    file->addSeparator();
    QMenu* view = file->addMenu("&View");
    view->addAction(action(kViewLog));
    view->addAction(action(kViewDefaultOutput));
    view->addAction(action(kViewPointFileOutput));
    view->addAction(action(kViewInteractiveOutput));
    file->addSeparator();
    file->addAction(action(kAppExit));

    QMenu* transform = menuBar()->addMenu("&Transform");
    transform->addAction(action(kToGda94));
    transform->addAction(action(kToAgd));

    QMenu* options = menuBar()->addMenu("&Options");
    options->addAction(action(kCoordinateDisplay));
    QMenu* mode = options->addMenu("&Mode");
    mode->addAction(action(kModeInteractive));
    mode->addAction(action(kModePointFile));

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(action(kHelpContents));
    help->addAction(action(kHelpSearch));
    help->addSeparator();
    help->addAction(action(kAbout));

    menus_ = {file, view, transform, options, mode, help};
    // The states are brought up to date whenever a menu opens, as the
    // original frame asked each command before showing its menu.
    for (QMenu* menu : menus_)
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
}

void CMainFrame::createStatusBar() {
    ready_ = new QLabel("Ready");
    ready_->setObjectName("pane0");
    statusBar()->addWidget(ready_, 1);
    inputPane_ = new QLabel;
    inputPane_->setObjectName("pane1");
    outputPane_ = new QLabel;
    outputPane_->setObjectName("pane2");
    for (QLabel* pane : {inputPane_, outputPane_}) {
        pane->setFixedWidth(kPaneWidth);
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
    }
    connect(view_, &CLattixView::statusTextsChanged, this,
            [this](const QString& input, const QString& output) {
                inputPane_->setText(input);
                outputPane_->setText(output);
            });
    connect(view_, &CLattixView::statusMessage, this, &CMainFrame::showStatusMessage);
}

QLabel* CMainFrame::pane(int index) const {
    switch (index) {
        case 0:
            return ready_;
        case 1:
            return inputPane_;
        case 2:
            return outputPane_;
        default:
            return nullptr;
    }
}

void CMainFrame::showStatusMessage(const QString& text) {
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void CMainFrame::connectCommands() {
    auto on = [this](int id, auto handler) {
        connect(action(id), &QAction::triggered, this, handler);
    };
    on(kFileInput, [this] {
        view_->setUpPointFileRun();
        updateCommandStates();
    });
    on(kFileOutput, [this] {
        view_->chooseInteractiveOutput();
        updateCommandStates();
    });
    on(kImportGrid, [this] { importGridFile(); });
    on(kExportGrid, [this] { exportGridFile(); });
    on(kViewLog, [this] { viewLogFile(); });
    on(kViewDefaultOutput, [this] { app_.viewFileInEditor(app_.defaultOutputPath()); });
    on(kViewPointFileOutput,
       [this] { app_.viewFileInEditor(view_->pointFileRun().lastRunOutputPath); });
    on(kViewInteractiveOutput,
       [this] { app_.viewFileInEditor(view_->interactiveOutput().resultsFilePath); });
    on(kAppExit, [this] { close(); });
    on(kToGda94, [this] { view_->runTransformation(1); });
    on(kToAgd, [this] { view_->runTransformation(-1); });
    on(kCoordinateDisplay, [this] { view_->showDisplayOptions(); });
    on(kModeInteractive, [this] {
        view_->selectInteractiveMode();
        updateCommandStates();
    });
    on(kModePointFile, [this] {
        view_->selectPointFileMode();
        updateCommandStates();
    });
    on(kHelpContents, [this] { showHelp(); });
    on(kHelpSearch, [this] { showHelp(); });
    on(kAbout, [this] { showAbout(); });
    connect(view_, &CLattixView::commandStatesChanged, this, &CMainFrame::updateCommandStates);
    // The EXIT button posts the close request, as the close box does.
    connect(view_, &CLattixView::closeRequested, this,
            [this] { QTimer::singleShot(0, this, [this] { close(); }); });
}

void CMainFrame::updateCommandStates() {
    const bool grid = view_->hasGrid();
    const bool keyboard = view_->keyboardMode();
    action(kFileInput)->setEnabled(grid);
    action(kFileOutput)->setEnabled(keyboard && grid);
    action(kExportGrid)->setEnabled(grid);
    action(kViewPointFileOutput)->setEnabled(!view_->pointFileRun().lastRunOutputPath.empty());
    action(kViewInteractiveOutput)->setEnabled(!view_->interactiveOutput().resultsFilePath.empty());
    action(kToGda94)->setEnabled(grid && view_->canToGda94());
    action(kToAgd)->setEnabled(grid && view_->canToAgd());
    action(kCoordinateDisplay)->setEnabled(keyboard);
    action(kModeInteractive)->setChecked(keyboard);
    action(kModePointFile)->setChecked(!keyboard);
}

void CMainFrame::importGridFile() {
    app_.grid().selectGridFile(false);
    view_->afterGridImport();
    updateCommandStates();
}

void CMainFrame::exportGridFile() {
    app_.grid().exportGridFile();
}

void CMainFrame::viewLogFile() {
    if (app_.logPath().empty()) return;
    app_.files().recreateLog();
    app_.viewFileInEditor(app_.logPath());
}

void CMainFrame::showHelp() {
    if (!help_) help_ = new HelpWindow(this);
    help_->showTopic(101);
}

void CMainFrame::showAbout() {
    CAboutDlg about(this);
    app_.dialogs().run(about);
}

// Before the window goes, the grid in use may become the default one.
void CMainFrame::closeEvent(QCloseEvent* event) {
    app_.grid().saveGridSettings(true);
    event->accept();
}

}  // namespace tesserant::shell

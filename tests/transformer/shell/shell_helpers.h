// SPDX-License-Identifier: MIT
// The desktop program started for a test: real widgets, offscreen, with a
// recording fake for the boxes and file dialogs, an in-memory settings
// store, a fake text viewer and a scripted runner for the program's own
// dialogs. The log and the default output file go to a temporary folder.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/fake_text_viewer.h"
#include "transformer/platform/memory_settings_store.h"
#include "transformer/shell/dialog_runner.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/lattix_frame.h"
#include "transformer/shell/lattix_view.h"

namespace tesserant::shell::test {

std::string demoGridPath();
std::string readText(const std::string& path);
bool writeText(const std::string& path, const std::string& text);
std::vector<std::string> lines(const std::string& text);
// The point lines of a default interactive output file: those after its
// header's rule; -1 while the header is not all there.
int pointLineCount(const std::string& outputText);

// The recording fake boxes, with a look at the world as each box comes up
// (what the files hold then, what the window shows).
class WatchedPrompts : public tesserant::platform::FakePrompts {
  public:
    std::function<void(const std::string& text)> onMessage;
    void showMessage(const std::string& text, tesserant::platform::MessageIcon icon) override {
        if (onMessage) onMessage(text);
        FakePrompts::showMessage(text, icon);
    }
};

class Harness {
  public:
    Harness();
    ~Harness();

    // Stores the demo grid as the default grid of the "Grid" section.
    void storeDemoGrid();
    // Runs the start-up; the main window is shown offscreen.
    bool start();

    CMainFrame* frame() const { return app->mainFrame(); }
    CLattixView* view() const { return frame()->view(); }
    QLineEdit* edit(int id) const { return view()->edit(id); }
    QString text(int id) const { return view()->fieldText(id); }
    // Types the text into the field, replacing what is there.
    void type(int id, const QString& text);
    void click(int id);
    void trigger(int commandId);
    bool enabled(int commandId) const;
    std::string path(const std::string& name) const;
    std::string log() const;
    // The display types, as the Coordinate Display Options dialog sets them.
    void setDisplayTypes(int input, int output);
    // Writes `points` to points.csv and sets up its run into `out` with the
    // Point File Transformation dialog: decimal degrees in and out.
    void setUpCsvRun(const std::string& points, const std::string& out);

    QTemporaryDir dir;
    // Where the log and the default output go; the temporary folder when
    // empty (a second copy of the program is given the first one's).
    std::string filesFolder;
    WatchedPrompts prompts;
    tesserant::platform::MemorySettingsStore settings;
    tesserant::platform::FakeTextViewer viewer;
    ScriptedDialogRunner dialogs;
    std::unique_ptr<CLattixApp> app;
};

// The program started on the demo grid (stored as the default grid); none
// when it does not start.
std::unique_ptr<Harness> startedOnDemoGrid();

// A test class of the program: registered by name, run by the test main.
using TestFactory = std::function<QObject*()>;
bool registerTest(const char* name, TestFactory factory);

#define SHELL_TEST(Class) \
    static const bool Class##Registered = registerTest(#Class, [] { return new Class; });

}  // namespace tesserant::shell::test

namespace tesserant::shell::test {

// What the engine gives for a point of the demo grid (degrees, south
// negative), for comparing with what the form shows.
struct EngineResult {
    bool ok = false;
    TransformContext context;
};
EngineResult engineTransform(double latitude, double longitude, int direction);

// The seconds text of the form: "%.5f", with a leading 0 below 10.
QString secondsText(double seconds);
QString minutesText(int minutes);

}  // namespace tesserant::shell::test

namespace tesserant::shell::test {

// Checks made inside a dialog script, which returns the dialog's result and
// so cannot use Qt Test's macros: failures are collected and verified after
// the command has run.
struct ScriptChecks {
    QStringList failures;
    void check(bool ok, const char* what) {
        if (!ok) failures << what;
    }
};

#define SCRIPT_CHECK(checks, condition) (checks).check((condition), #condition)

}  // namespace tesserant::shell::test

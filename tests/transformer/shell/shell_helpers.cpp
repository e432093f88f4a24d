// SPDX-License-Identifier: MIT
#include "tests/transformer/shell/shell_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include "transformer/convert/angles.h"

#include "common/text_format.h"
#include "transformer/grid/grid_state.h"
#include "transformer/platform/memory_log.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/display_options_dlg.h"
#include "transformer/workflow/transform_point.h"

namespace tesserant::shell::test {

std::string demoGridPath() {
    return std::string(ZT_SAMPLES_DIR) + "/grids/demo_se_australia.gsb";
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

int pointLineCount(const std::string& outputText) {
    const std::string rule = std::string(36, '-') + "+" + std::string(51, '-');
    int count = -1;
    for (const std::string& line : lines(outputText)) {
        if (count >= 0)
            ++count;
        else if (line == rule)
            count = 0;
    }
    return count;
}

Harness::Harness() = default;

Harness::~Harness() {
    app.reset();
}

void Harness::storeDemoGrid() {
    std::string path = demoGridPath();
    const auto slash = path.rfind('/');
    settings.writeString("Grid", "GridPath", path.substr(0, slash + 1));
    settings.writeString("Grid", "GridFile", path.substr(slash + 1));
    settings.writeInt("Grid", "Format", 1);
}

bool Harness::start() {
    ShellServices services{&prompts,
                           &settings,
                           &viewer,
                           &dialogs,
                           filesFolder.empty() ? path("") : filesFolder,
                           path("fallback/")};
    app = std::make_unique<CLattixApp>(services);
    return app->initInstance();
}

std::unique_ptr<Harness> startedOnDemoGrid() {
    auto h = std::make_unique<Harness>();
    h->storeDemoGrid();
    if (!h->start()) return nullptr;
    return h;
}

void Harness::type(int id, const QString& value) {
    QLineEdit* field = edit(id);
    field->setFocus();
    field->selectAll();
    field->del();
    QTest::keyClicks(field, value);
}

void Harness::click(int id) {
    auto* button = qobject_cast<QAbstractButton*>(view()->control(id));
    QTest::mouseClick(button, Qt::LeftButton);
}

void Harness::trigger(int commandId) {
    frame()->updateCommandStates();
    frame()->action(commandId)->trigger();
}

bool Harness::enabled(int commandId) const {
    frame()->updateCommandStates();
    return frame()->action(commandId)->isEnabled();
}

std::string Harness::path(const std::string& name) const {
    return dir.path().toStdString() + "/" + name;
}

// The log is buffered: reopening it writes out what it holds.
std::string Harness::log() const {
    app->files().recreateLog();
    return readText(app->logPath());
}

void Harness::setDisplayTypes(int input, int output) {
    dialogs.push([input, output](QDialog& dialog) {
        dialog
            .findChild<QAbstractButton*>(QString::number(input == 0   ? 1068
                                                         : input == 1 ? 1070
                                                                      : 1071))
            ->click();
        dialog
            .findChild<QAbstractButton*>(QString::number(output == 0   ? 1072
                                                         : output == 1 ? 1074
                                                                       : 1075))
            ->click();
        dialog.findChild<QAbstractButton*>("1")->click();
        return dialog.result();
    });
    trigger(kCmdCoordinateDisplay);
}

void Harness::setUpCsvRun(const std::string& points, const std::string& out) {
    const std::string in = path("points.csv");
    QVERIFY(writeText(in, points));
    dialogs.push([this, in, out](QDialog& d) -> int {
        auto button = [&d](int id) { return d.findChild<QAbstractButton*>(QString::number(id)); };
        prompts.chooseFile(in);
        button(1051)->click();
        prompts.chooseFile(out);
        button(1052)->click();
        button(1063)->click();
        button(1066)->click();
        button(1)->click();
        return d.result();
    });
    trigger(kCmdFileInput);
    QVERIFY(!view()->keyboardMode());
}

EngineResult engineTransform(double latitude, double longitude, int direction) {
    tesserant::platform::FakePrompts prompts;
    tesserant::platform::MemorySettingsStore settings;
    tesserant::platform::MemoryLog log(prompts);
    tesserant::grid::GridState grid(prompts, settings, log);
    const std::string path = demoGridPath();
    grid.gridPath = path.substr(0, path.rfind('/') + 1);
    grid.gridFileName = path.substr(path.rfind('/') + 1);
    grid.openGridFile();
    grid.readGridHeaders();
    EngineResult result;
    result.context.grid = grid.handles();
    result.context.inputPoint.first = latitude * kDegreesToRadians;
    result.context.inputPoint.second = longitude * kDegreesToRadians;
    result.context.inputPoint.height = 0;
    result.context.inputPoint.zone = -1;
    result.context.inputPoint.kind = kKindGeographic;
    TransformServices services{prompts, log, nullptr, nullptr};
    result.ok = transformPoint(result.context, direction, "", "", services);
    return result;
}

QString secondsText(double seconds) {
    return QString::fromStdString(seconds >= 10 ? common::format("%.5f", seconds)
                                                : common::format("0%.5f", seconds));
}

QString minutesText(int minutes) {
    return QString::fromStdString(minutes > 9 ? common::format("%2d", minutes)
                                              : common::format("0%1d", minutes));
}

namespace {

std::map<std::string, TestFactory>& registry() {
    static std::map<std::string, TestFactory> tests;
    return tests;
}

}  // namespace

bool registerTest(const char* name, TestFactory factory) {
    registry()[name] = std::move(factory);
    return true;
}

}  // namespace tesserant::shell::test

// shell_tests [Class [Qt Test arguments]]: one class, or every class.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    auto& tests = tesserant::shell::test::registry();
    QStringList arguments = QApplication::arguments();
    std::vector<std::string> chosen;
    if (arguments.size() > 1 && tests.count(arguments[1].toStdString())) {
        chosen.push_back(arguments[1].toStdString());
        arguments.removeAt(1);
    } else {
        for (const auto& [name, factory] : tests) chosen.push_back(name);
    }
    int failures = 0;
    for (const std::string& name : chosen) {
        std::unique_ptr<QObject> test(tests[name]());
        failures += QTest::qExec(test.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}

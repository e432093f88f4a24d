// SPDX-License-Identifier: MIT
// The Qt stand-ins of the platform services: file dialog filters and the
// per-user settings store.
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/shell/qt_prompts.h"
#include "transformer/shell/qt_settings_store.h"
#include "transformer/shell/qt_text_viewer.h"
#include "transformer/shell/text_viewer_window.h"

namespace tesserant::shell::test {

class QtServicesTest : public QObject {
    Q_OBJECT
  private slots:
    // "*.*" means every file, as it did where the filters come from.
    void filtersBecomeQtNameFilters() {
        QCOMPARE(qtNameFilters("NTv2 binary grid (*.gsb)|*.gsb|NTv2 ASCII grid (*.asc)|*.asc||"),
                 (QStringList{"NTv2 binary grid (*.gsb)", "NTv2 ASCII grid (*.asc)"}));
        QCOMPARE(qtNameFilters("Output files(*.out)|*.out|All files(*.*)|*.*||"),
                 (QStringList{"Output files (*.out)", "All files (*)"}));
    }

    // Values live under "Corvane Spatial" / "Tesserant" as "Section/Value".
    void settingsAreSectionSlashValue() {
        QTemporaryDir dir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        {
            QtSettingsStore store;
            QVERIFY(store.writeString("Grid", "GridFile", "demo.gsb"));
            QVERIFY(store.writeInt("Display", "Input", 2));
            QCOMPARE(store.readInt("Display", "Output", 1), 1);
            QCOMPARE(store.readString("Grid", "GridPath", "none"), std::string("none"));
        }
        QSettings raw("Corvane Spatial", "Tesserant");
        QCOMPARE(raw.value("Grid/GridFile").toString(), QString("demo.gsb"));
        QCOMPARE(raw.value("Display/Input").toInt(), 2);
        raw.setValue("File/Format", "not a number");
        raw.sync();
        QtSettingsStore store;
        QCOMPARE(store.readInt("File", "Format", 0), 0);
        QCOMPARE(store.readInt("Display", "Input", 1), 2);
    }

    // No program to show a text file (the launcher cannot start, or finds
    // no program for it): the program shows it itself, read-only, as it is.
    void aFileIsShownByTheProgramWhenNoViewerStarts() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Tesserant.log";
        const std::string text = "\nTesserant: AGD <<-->> GDA94\n  12.500   144.250\n";
        QVERIFY(writeText(path.toStdString(), text));
        const QString none = dir.path() + "/no-such-launcher";
        for (const QString& launcher : {none, QStandardPaths::findExecutable("false")}) {
            QtTextViewer viewer(launcher);
            QVERIFY(viewer.showFile(path.toStdString()));
            QTRY_VERIFY(viewer.window(path) && viewer.window(path)->isVisible());
            TextViewerWindow* window = viewer.window(path);
            QCOMPARE(window->text(), QString::fromStdString(text));
            QVERIFY(window->findChild<QPlainTextEdit*>()->isReadOnly());
            // Shown again, it is read again.
            QVERIFY(writeText(path.toStdString(), text + "more\n"));
            viewer.showFile(path.toStdString());
            QTRY_COMPARE(window->text(), QString::fromStdString(text + "more\n"));
            QVERIFY(writeText(path.toStdString(), text));
        }
        // A launcher that hands the file on: nothing of the program's own.
        QtTextViewer viewer(QStandardPaths::findExecutable("true"));
        QVERIFY(viewer.showFile(path.toStdString()));
        QTRY_VERIFY(viewer.findChildren<QProcess*>().isEmpty());
        QVERIFY(!viewer.window(path));
    }
};

SHELL_TEST(QtServicesTest)

}  // namespace tesserant::shell::test

#include "qt_services_test.moc"

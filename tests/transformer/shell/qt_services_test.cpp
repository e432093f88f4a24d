// SPDX-License-Identifier: MIT
// The Qt stand-ins of the platform services: file dialog filters and the
// per-user settings store.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/shell/qt_prompts.h"
#include "transformer/shell/qt_settings_store.h"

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
};

SHELL_TEST(QtServicesTest)

}  // namespace tesserant::shell::test

#include "qt_services_test.moc"

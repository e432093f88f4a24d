// SPDX-License-Identifier: MIT
// The input fields take only what their number can be, and a field that
// cannot be read is named in its message.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/shell/control_ids.h"

namespace tesserant::shell::test {

class FieldsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(h = startedOnDemoGrid()); }
    void cleanup() { h.reset(); }

    // Keys typed at the end of what a field holds: what the field then holds.
    void fieldsTakeOnlyWhatTheirNumberCanBe_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::newRow("second point") << int(kLatSeconds) << "10.5.3"
                                      << "10.53";
        QTest::newRow("letters") << int(kLatSeconds) << "1e5x"
                                 << "15";
        QTest::newRow("sign after digits") << int(kLongSeconds) << "12-3"
                                           << "123";
        QTest::newRow("no point in degrees") << int(kLatDegrees) << "-37.5"
                                             << "-375";
        QTest::newRow("decimal comma") << int(kLatSeconds) << "10,25"
                                       << "10.25";
        QTest::newRow("comma after point") << int(kLongSeconds) << "1.2,5"
                                           << "1.25";
        QTest::newRow("leading sign") << int(kLongDegrees) << "+144"
                                      << "+144";
    }
    void fieldsTakeOnlyWhatTheirNumberCanBe() {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        h->type(id, typed);
        QCOMPARE(h->text(id), held);
    }

    // "0." and cursor after it: the map grid's first field, after the
    // change of display type, has the focus with its text selected, so the
    // easting typed replaces it; pasting a second point is refused whole.
    void aClearedFieldIsReplacedNotContinued() {
        h->frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h->frame()));
        h->setDisplayTypes(0, 0);
        QLineEdit* east = h->edit(kInputFirst);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(east));
        QCOMPARE(east->selectedText(), QString("0."));
        QTest::keyClicks(east, "320591.608");
        QCOMPARE(east->text(), QString("320591.608"));

        QApplication::clipboard()->setText("0.320591.608");
        east->selectAll();
        east->paste();
        QCOMPARE(east->text(), QString("320591.608"));
        QApplication::clipboard()->setText("5812000.25");
        h->edit(kInputSecond)->selectAll();
        h->edit(kInputSecond)->paste();
        QCOMPARE(h->text(kInputSecond), QString("5812000.25"));
    }

    // What is still not a number when a transformation starts is named,
    // and the field gets the focus; nothing is transformed.
    void aFieldThatIsNotANumberIsNamed() {
        struct Case {
            int display;
            int id;
            const char* typed;
            const char* message;
        };
        const Case cases[] = {
            {1, kLatSeconds, "-", "Latitude seconds: Please enter a number."},
            {1, kLongMinutes, "", "Longitude minutes: Please enter an integer."},
            {1, kLongDegrees, "181",
             "Longitude degrees: Please enter an integer between -180 and 180."},
            {0, kInputFirst, ".", "Easting: Please enter a number."},
            {0, kInputSecond, "+", "Northing: Please enter a number."},
            {0, kInputZone, "", "Zone: Please enter an integer."},
            {2, kInputSecond, "-.", "Longitude: Please enter a number."},
        };
        h->frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h->frame()));
        for (const Case& c : cases) {
            h->setDisplayTypes(c.display, 1);
            h->click(kClearButton);
            h->type(c.id, c.typed);
            h->click(kGdaButton);
            QCOMPARE(h->prompts.messages().back(), std::string(c.message));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h->edit(c.id)));
            QCOMPARE(h->text(kOutputDatum), QString());
        }
        QCOMPARE(h->view()->previousPoints()->count(), 0);
    }

  private:
    std::unique_ptr<Harness> h;
};

SHELL_TEST(FieldsTest)

}  // namespace tesserant::shell::test

#include "fields_test.moc"

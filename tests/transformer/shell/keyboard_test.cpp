// SPDX-License-Identifier: MIT
// What keys do on the form: a held key presses nothing it was not pressed
// on, the window opens with the focus in a field, Ctrl+A selects a field's
// text, and Enter in a field transforms.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/qt_prompts.h"

namespace tesserant::shell::test {

namespace {

// What a key held down sends after its first press: repeated presses and
// releases, then the release when it is let go.
void heldKeyRest(QWidget* target, Qt::Key key) {
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(target, &release);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent last(QEvent::KeyRelease, key, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(target, &last);
    // The EXIT button's close request comes through the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Keys go to the focus widget of the target's window, as they come from
// the keyboard.
void sendKeyAt(QWidget* target, QEvent::Type type, Qt::Key key, quint64 time) {
    QKeyEvent event(type, key, Qt::NoModifier, "\r", false);
    event.setTimestamp(time);
    QWidget* focus = target->window()->focusWidget();
    QApplication::sendEvent(focus ? focus : target, &event);
}

// A held key as an X server may send it: each repeat a release and a press
// at one time, neither flagged as a repeat; the first press at `from` when
// it came to this window.
void heldKeyUnflagged(QWidget* target, Qt::Key key, quint64 from, bool firstPress) {
    auto send = [target, key](QEvent::Type type, quint64 time) {
        sendKeyAt(target, type, key, time);
    };
    if (firstPress) send(QEvent::KeyPress, from);
    for (quint64 time = from + 500; time < from + 700; time += 40) {
        send(QEvent::KeyRelease, time);
        send(QEvent::KeyPress, time);
    }
    send(QEvent::KeyRelease, from + 720);
    QCoreApplication::processEvents();
}

// Shows a real box and, while it is up, sends it what `repeats` sends, then
// one new press of Enter: true when the box stayed up through the repeats
// and the press closed it.
bool boxWaitsForAPress(QWidget* parent, const std::function<void(QMessageBox*)>& repeats) {
    QtPrompts boxes;
    boxes.setParent(parent);
    bool openAfterRepeats = false;
    bool closedByPress = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        repeats(box);
        openAfterRepeats = box->isVisible();
        sendKeyAt(box, QEvent::KeyPress, Qt::Key_Return, 900000);
        closedByPress = !box->isVisible();
        if (box->isVisible()) box->done(0);
    });
    boxes.showMessage("Point is outside the extents of the transformation grid.",
                      platform::MessageIcon::Exclamation);
    return openAfterRepeats && closedByPress;
}

void typePoint(Harness& h, const QStringList& values) {
    const int ids[] = {kLatDegrees,  kLatMinutes,  kLatSeconds,
                       kLongDegrees, kLongMinutes, kLongSeconds};
    for (int i = 0; i < 6; ++i) h.type(ids[i], values[i]);
}

int outputLines(Harness& h) {
    return pointLineCount(readText(h.app->defaultOutputPath()));
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { h.reset(); }

    // No at the first start, then Enter held on the "not selected" box: the
    // box takes the first press, the window opens under the rest of the
    // key, and neither that nor one more Enter may close it.
    void heldEnterAfterTheFirstStartBoxesLeavesTheWindowOpen() {
        h = std::make_unique<Harness>();
        h->prompts.answer(false);
        QVERIFY(h->start());
        QVERIFY(QTest::qWaitForWindowActive(h->frame()));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QVERIFY(focus != h->view()->control(kExitButton));
        // Without a grid the fields are off: the form itself has the focus.
        QCOMPARE(focus, static_cast<QWidget*>(h->view()));
        heldKeyRest(focus, Qt::Key_Return);
        QVERIFY(h->frame()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(h->frame()->isVisible());
    }

    // A key that was already down when the focus came to a button (a box
    // closed under it, a window opened) never presses that button.
    void aKeyHeldBeforeTheFocusCameNeverPressesAButton() {
        QVERIFY(h = startedOnDemoGrid());
        typePoint(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        for (int id : {kGdaButton, kExitButton}) {
            QWidget* button = h->view()->control(id);
            button->setFocus();
            heldKeyRest(button, Qt::Key_Return);
            QVERIFY(h->frame()->isVisible());
        }
        QCOMPARE(h->text(kOutLatSeconds), QString());
        QCOMPARE(outputLines(*h), 0);
        // Pressed and let go on the button, Enter runs it once.
        QWidget* gda = h->view()->control(kGdaButton);
        gda->setFocus();
        QTest::keyClick(gda, Qt::Key_Return);
        QVERIFY(!h->text(kOutLatSeconds).isEmpty());
        QCOMPARE(outputLines(*h), 1);
    }

    // Enter held on a button, its repeats unflagged: the button runs once,
    // and a box that comes up is not closed by the repeats.
    void unflaggedRepeatsAreKnownByTheirTime() {
        QVERIFY(startActive());
        // Outside the grid: a box, after which the focus is back on GDA.
        typePoint(*h, {"-20", "0", "0", "120", "0", "0"});
        QWidget* gda = h->view()->control(kGdaButton);
        gda->setFocus();
        heldKeyUnflagged(gda, Qt::Key_Return, 1000, true);
        QVERIFY(h->frame()->isVisible());
        QCOMPARE(outputLines(*h), 1);
        QCOMPARE(h->prompts.messages().size(), size_t(1));

        QVERIFY(boxWaitsForAPress(h->frame(), [](QMessageBox* box) {
            heldKeyUnflagged(box, Qt::Key_Return, 5000, false);
        }));
    }

    // Held Enter on a box: the first press closes it, never a repeat, so a
    // warning that comes up under a held key stays until it is read.
    void aRepeatedEnterDoesNotCloseABox() {
        QVERIFY(h = startedOnDemoGrid());
        QVERIFY(boxWaitsForAPress(h->frame(), [](QMessageBox* box) {
            for (int i = 0; i < 3; ++i) {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
                QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &repeat);
            }
        }));
    }

    // Ctrl+A in a field selects its text; the same keys elsewhere run
    // Transform > to AGD.
    void ctrlASelectsAllInAFieldAndTransformsElsewhere() {
        QVERIFY(startActive());
        typePoint(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        for (int id : {kLatSeconds, kLongDegrees}) {
            QLineEdit* field = h->edit(id);
            field->setFocus();
            field->deselect();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(field->selectedText(), field->text());
        }
        QCOMPARE(h->text(kOutLatSeconds), QString());
        QCOMPARE(outputLines(*h), 0);

        QWidget* clear = h->view()->control(kClearButton);
        typePoint(*h, {"-37", "48", "15.31", "144", "58", "25.25"});
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(h->text(kInputDatum), QString("GDA94"));
        QCOMPARE(h->text(kOutputDatum), QString("AGD"));
        QCOMPARE(outputLines(*h), 1);
    }

    // Enter in a field runs the transformation the user ran last ("to
    // GDA94" before any), or the only one open.
    void enterInAFieldRunsTheLastDirection() {
        QVERIFY(h = startedOnDemoGrid());
        typePoint(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        QTest::keyClick(h->edit(kLongSeconds), Qt::Key_Return);
        QCOMPARE(h->text(kOutputDatum), QString("GDA94"));

        h->click(kAgdButton);
        QCOMPARE(h->text(kOutputDatum), QString("AGD"));
        QTest::keyClick(h->edit(kLatSeconds), Qt::Key_Return);
        QCOMPARE(h->text(kOutputDatum), QString("AGD"));
        QCOMPARE(outputLines(*h), 3);

        // A previous AGD point leaves only "to GDA94" open: Enter runs it.
        QComboBox* list = h->view()->previousPoints();
        list->setCurrentIndex(0);
        emit list->activated(0);
        QTest::keyClick(h->edit(kLatSeconds), Qt::Key_Return);
        QCOMPARE(h->text(kOutputDatum), QString("GDA94"));
    }

    // After a box the focus is back on the button the user pressed (or the
    // field Enter was pressed in), ready for the next point.
    void theFocusComesBackToTheControlUsedAfterABox() {
        QVERIFY(startActive());
        typePoint(*h, {"-20", "0", "0", "120", "0", "0"});
        QWidget* gda = h->view()->control(kGdaButton);
        gda->setFocus();
        QTest::keyClick(gda, Qt::Key_Return);
        QCOMPARE(h->prompts.messages().size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), gda);

        h->edit(kLongSeconds)->setFocus();
        QTest::keyClick(h->edit(kLongSeconds), Qt::Key_Return);
        QCOMPARE(h->prompts.messages().size(), size_t(2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h->edit(kLongSeconds)));

        // Without a box the focus goes to the Input group, as it always has.
        typePoint(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        gda->setFocus();
        QTest::keyClick(gda, Qt::Key_Return);
        QCOMPARE(h->prompts.messages().size(), size_t(2));
        QCOMPARE(QApplication::focusWidget(), h->view()->control(kInputGroup));
    }

  private:
    // The program on the demo grid, its window active: keys go to its
    // focus widget.
    bool startActive() {
        h = startedOnDemoGrid();
        if (!h) return false;
        h->frame()->activateWindow();
        return QTest::qWaitForWindowActive(h->frame());
    }

    std::unique_ptr<Harness> h;
};

SHELL_TEST(KeyboardTest)

}  // namespace tesserant::shell::test

#include "keyboard_test.moc"

// SPDX-License-Identifier: MIT
// The form's places: as the template gives them in the window's first size,
// larger with a larger window, and wide enough for a whole previous point.
#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/dialog_units.h"

namespace tesserant::shell::test {

namespace {

// Where the text of the list's current entry is drawn.
QRect entryTextRect(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.currentText = list->currentText();
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         list);
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(h = startedOnDemoGrid());
        QVERIFY(QTest::qWaitForWindowExposed(h->frame()));
    }
    void cleanup() { h.reset(); }

    // The first size: the groups where the template has them, the buttons
    // by the rule of the gap between Input and Output.
    void theFirstSizeKeepsTheTemplatesPlaces() {
        QCOMPARE(h->frame()->size(), QSize(640, 410));
        QWidget* input = h->view()->control(kInputGroup);
        QWidget* output = h->view()->control(kOutputGroup);
        QCOMPARE(input->geometry(), duRect(12, 16, 132, 72));
        QCOMPARE(output->geometry(), duRect(216, 16, 188, 112));
        QCOMPARE(h->edit(kLatSeconds)->geometry(), duRect(100, 28, 38, 12));
        const int inRight = input->x() + input->width();
        const int d = output->x() - inRight - 80;
        const int g = static_cast<int>((output->height() - 120) * 0.25);
        const int left = inRight + static_cast<int>(d * 0.5);
        QCOMPARE(h->view()->control(kGdaButton)->geometry(), QRect(left, output->y() + g, 80, 40));
        QCOMPARE(h->view()->control(kExitButton)->geometry(),
                 QRect(left, output->y() + 7 * g + 120, 80, 40));
        QCOMPARE(h->view()->font().pixelSize(), 11);
    }

    // A point of degrees, minutes and seconds, and one of decimal degrees,
    // show whole in the closed list.
    void thePreviousPointsListShowsAWholeEntry() {
        const int ids[] = {kLatDegrees,  kLatMinutes,  kLatSeconds,
                           kLongDegrees, kLongMinutes, kLongSeconds};
        const char* values[] = {"-37", "48", "10.5", "144", "58", "20.25"};
        for (int i = 0; i < 6; ++i) h->type(ids[i], values[i]);
        h->click(kGdaButton);
        QComboBox* list = h->view()->previousPoints();
        QCOMPARE(list->currentText(), QString("AGD:-37 48 10.500, 144 58 20.250"));
        QVERIFY(entryTextRect(list).width() >=
                list->fontMetrics().horizontalAdvance(list->currentText()));
        // Beside the buttons, not under them.
        QVERIFY(h->view()->control(kPreviousGroup)->geometry().right() <
                h->view()->control(kClearButton)->x());
    }

    // A larger window makes the whole form larger, in steps of a quarter;
    // width beyond that widens it. Back in the first size all is as placed.
    void theFormGrowsWithTheWindow() {
        QWidget* input = h->view()->control(kInputGroup);
        const QRect first = input->geometry();
        h->frame()->resize(1280, 900);
        QTRY_COMPARE(h->view()->font().pixelSize(), 22);
        QCOMPARE(h->view()->control(kGdaButton)->size(), QSize(160, 80));
        QVERIFY(input->height() == 2 * first.height() || input->height() == 2 * first.height() + 1);
        for (QWidget* child :
             h->view()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(h->view()->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));

        h->frame()->resize(1000, 410);
        QTRY_COMPARE(h->view()->font().pixelSize(), 11);
        QCOMPARE(input->height(), first.height());
        QVERIFY(input->width() > first.width() * 3 / 2);
        QCOMPARE(h->view()->control(kGdaButton)->size(), QSize(80, 40));

        h->frame()->resize(640, 410);
        QTRY_COMPARE(input->geometry(), first);
    }

  private:
    std::unique_ptr<Harness> h;
};

SHELL_TEST(FormLayoutTest)

}  // namespace tesserant::shell::test

#include "form_layout_test.moc"

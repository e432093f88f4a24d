// SPDX-License-Identifier: MIT
// Previous points bring their input and its datum back; display-type
// changes keep the point and the result.
#include <QComboBox>
#include <QTest>

#include "common/text_format.h"
#include "tests/transformer/shell/shell_helpers.h"
#include "transformer/convert/angles.h"
#include "transformer/shell/control_ids.h"

namespace tesserant::shell::test {

namespace {

void typeDms(Harness& h, const QStringList& values) {
    const int ids[] = {kLatDegrees,  kLatMinutes,  kLatSeconds,
                       kLongDegrees, kLongMinutes, kLongSeconds};
    for (int i = 0; i < 6; ++i) h.type(ids[i], values[i]);
}

// Picks an entry of the list as the user does.
void pick(Harness& h, int index) {
    QComboBox* list = h.view()->previousPoints();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

class PreviousPointsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        h = std::make_unique<Harness>();
        h->storeDemoGrid();
        QVERIFY(h->start());
    }
    void cleanup() { h.reset(); }

    void entriesRestoreTheInputAndOpenOnlyTheOppositeDirection() {
        typeDms(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        h->click(kGdaButton);
        h->setDisplayTypes(2, 1);
        h->type(kInputFirst, "-36.5");
        h->type(kInputSecond, "146.25");
        h->click(kAgdButton);

        QComboBox* list = h->view()->previousPoints();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QString("AGD:-37 48 10.500, 144 58 20.250"));
        QCOMPARE(list->itemText(1), QString("G94:-36.5, 146.25"));
        QCOMPARE(list->currentIndex(), 1);

        pick(*h, 0);
        QCOMPARE(h->text(kInputFirst), QString("-37.802916667"));
        QCOMPARE(h->text(kInputSecond), QString("144.972291667"));
        QCOMPARE(h->text(kInputDatum), QString("AGD"));
        QCOMPARE(h->text(kOutputFirst), QString());
        QVERIFY(h->view()->control(kGdaButton)->isEnabled());
        QVERIFY(!h->view()->control(kAgdButton)->isEnabled());
        QVERIFY(h->enabled(kCmdToGda94));
        QVERIFY(!h->enabled(kCmdToAgd));

        pick(*h, 1);
        QCOMPARE(h->text(kInputFirst), QString("-36.500000000"));
        QCOMPARE(h->text(kInputDatum), QString("GDA94"));
        QVERIFY(!h->view()->control(kGdaButton)->isEnabled());
        QVERIFY(h->view()->control(kAgdButton)->isEnabled());
        // The restored point transforms as typed.
        h->click(kAgdButton);
        QCOMPARE(h->text(kOutputDatum), QString("AGD"));
        QCOMPARE(list->count(), 3);
    }

    // Map grid display of a restored point uses the datum of its entry.
    void restoredPointInMapGridUsesItsDatum() {
        h->setDisplayTypes(2, 2);
        h->type(kInputFirst, "-37.5");
        h->type(kInputSecond, "145");
        h->click(kAgdButton);
        h->setDisplayTypes(0, 2);
        pick(*h, 0);
        QCOMPARE(h->text(kInputZone), QString("55"));
        QVERIFY(h->text(kInputFirst).startsWith(" "));
        QCOMPARE(h->prompts.messages().size(), size_t(0));
    }

  private:
    std::unique_ptr<Harness> h;
};

class DisplayTypeTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        h = std::make_unique<Harness>();
        h->storeDemoGrid();
        QVERIFY(h->start());
    }
    void cleanup() { h.reset(); }

    void outputTypeChangeShowsTheSameResult() {
        typeDms(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        h->click(kGdaButton);
        const QString seconds = h->text(kOutLatSeconds);
        const QString accuracy = h->text(kFirstAccuracy);
        const EngineResult expected =
            engineTransform(-(37 + 48 / 60.0 + 10.5 / 3600), 144 + 58 / 60.0 + 20.25 / 3600, 1);

        h->setDisplayTypes(1, 2);
        QVERIFY(!h->view()->control(kOutLatSeconds)->isVisibleTo(h->view()));
        QVERIFY(h->view()->control(kOutputFirst)->isVisibleTo(h->view()));
        QCOMPARE(h->text(kOutputFirst),
                 QString::fromStdString(common::format(
                     "%.9f", expected.context.outputPoint.first * kRadiansToDegrees)));
        QCOMPARE(h->text(kFirstAccuracy), accuracy);
        QCOMPARE(h->text(kOutputDatum), QString("GDA94"));
        // The input is untouched.
        QCOMPARE(h->text(kLatSeconds), QString("10.5"));

        h->setDisplayTypes(1, 1);
        QCOMPARE(h->text(kOutLatSeconds), seconds);
    }

    // The input is shown again in the new type, and the result (accuracies
    // included) stays beside it.
    void inputTypeChangeShowsTheSameInputAndKeepsTheResult() {
        typeDms(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        h->click(kGdaButton);
        const QString seconds = h->text(kOutLatSeconds);
        const QString accuracy = h->text(kFirstAccuracy);
        h->setDisplayTypes(2, 1);
        QCOMPARE(h->text(kInputFirst), QString("-37.802916667"));
        QCOMPARE(h->text(kInputSecond), QString("144.972291667"));
        QVERIFY(!h->view()->control(kLatDegrees)->isVisibleTo(h->view()));
        QCOMPARE(h->text(kOutLatSeconds), seconds);
        QCOMPARE(h->text(kFirstAccuracy), accuracy);
        QCOMPARE(h->text(kInputDatum), QString("AGD"));

        h->setDisplayTypes(0, 1);
        QCOMPARE(h->view()->control(kInputFirstLabel)->property("text").toString(),
                 QString("Easting"));
        QCOMPARE(h->text(kInputZone), QString("55"));
        QCOMPARE(h->text(kOutLatSeconds), seconds);
    }

    // Single-digit minutes and seconds keep a leading zero when shown again.
    void inputShownAgainWithLeadingZeros() {
        typeDms(*h, {"-37", "5", "7.25", "144", "5", "7.25"});
        h->click(kGdaButton);
        h->setDisplayTypes(2, 1);
        h->setDisplayTypes(1, 1);
        const int ids[] = {kLatDegrees,  kLatMinutes,  kLatSeconds,
                           kLongDegrees, kLongMinutes, kLongSeconds};
        const QStringList expected = {"-37", "05", "07.25000", "144", "05", "07.25000"};
        for (int i = 0; i < 6; ++i) QCOMPARE(h->text(ids[i]), expected[i]);
    }

    // Typing after a transformation clears the result; a display-type change
    // then has no result to show again (it would be a point at 0, 0).
    void displayTypeChangeAfterTypingShowsNoResult() {
        typeDms(*h, {"-37", "48", "10.5", "144", "58", "20.25"});
        h->click(kGdaButton);
        h->type(kLatSeconds, "11");
        QCOMPARE(h->text(kOutLatSeconds), QString());
        for (const auto& types : {std::pair{1, 2}, std::pair{2, 2}, std::pair{2, 0}}) {
            h->setDisplayTypes(types.first, types.second);
            for (int id : {kOutputFirst, kOutputSecond, kOutputZone, kFirstAccuracy, kOutputDatum})
                QCOMPARE(h->text(id), QString());
        }
        QCOMPARE(h->prompts.messages().size(), size_t(0));
    }

    // Without a valid reading the input is cleared and so is the output.
    void inputTypeChangeBeforeAnyTransformationClears() {
        h->type(kLatDegrees, "-37");
        h->setDisplayTypes(2, 1);
        QCOMPARE(h->text(kInputFirst), QString("0."));
        QCOMPARE(h->text(kLatDegrees), QString("0"));
    }

    void storedTypeThreeShowsDegreesMinutesSeconds() {
        Harness other;
        other.storeDemoGrid();
        other.settings.writeInt("Display", "Input", 3);
        QVERIFY(other.start());
        QVERIFY(other.view()->control(kLatDegrees)->isVisibleTo(other.view()));
        QVERIFY(!other.view()->control(kInputFirst)->isVisibleTo(other.view()));
    }

  private:
    std::unique_ptr<Harness> h;
};

SHELL_TEST(PreviousPointsTest)
SHELL_TEST(DisplayTypeTest)

}  // namespace tesserant::shell::test

#include "previous_points_test.moc"

// SPDX-License-Identifier: MIT
// The form's controls and their places. Places are given in dialog units of
// the form's 8-point font (dialog_units.h); the four picture buttons are
// placed in the gap between the Input and Output groups when the form is
// first shown.
#include "transformer/shell/lattix_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "transformer/shell/bitmap_button.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/dialog_builder.h"
#include "transformer/shell/dialog_units.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/pictures.h"

namespace tesserant::shell {

namespace {

// The form is 412 x 208 dialog units.
constexpr int kFormWidthDu = 412;
constexpr int kFormHeightDu = 208;

// Edits are 12 units high and stand 2 units above their labels' text line.
constexpr int kEditHeight = 12;
constexpr int kLabelHeight = 8;

// The frame's accelerators that an edit would otherwise keep for itself
// (Ctrl+A selects all in a line edit): the form hands them to the menu.
bool isMenuAccelerator(const QKeyEvent* key) {
    if (key->modifiers() != Qt::ControlModifier) return false;
    switch (key->key()) {
        case Qt::Key_I:
        case Qt::Key_O:
        case Qt::Key_D:
        case Qt::Key_P:
        case Qt::Key_N:
        case Qt::Key_G:
        case Qt::Key_A:
            return true;
        default:
            return false;
    }
}

}  // namespace

CLattixView::CLattixView(CLattixApp& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      run_(form_.context, app.prompts(), app.files()),
      output_(form_.context, app.files(), this) {
    setObjectName("101");
    setFont(dialogFont());
    setFixedSize(duToPixelsX(kFormWidthDu), duToPixelsY(kFormHeightDu));
    createGroups();
    createInputControls();
    createPreviousPoints();
    createOutputControls();
    createButtons();
}

CLattixView::~CLattixView() {
    if (initialised_ && !settingsSaved_) saveFormSettings();
    clearPreviousPoints();
}

// Group boxes come first so that the controls drawn on them stay on top.
void CLattixView::createGroups() {
    auto makeGroup = [this](int id, const QString& title, const QRect& rect) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(idName(id));
        group->setGeometry(rect);
        group->setFocusPolicy(Qt::NoFocus);
        controls_.insert(id, group);
        return group;
    };
    inputGroup_ = makeGroup(kInputGroup, "Input", duRect(12, 16, 132, 72));
    makeGroup(kPreviousGroup, "Previous Points", duRect(12, 93, 132, 36));
    outputGroup_ = makeGroup(kOutputGroup, "Output", duRect(216, 16, 188, 112));
}

QLabel* CLattixView::addLabel(int id, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, this);
    if (id != 0) {
        label->setObjectName(idName(id));
        controls_.insert(id, label);
    }
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* CLattixView::addEdit(int id, const QRect& rect, bool readOnly) {
    auto* field = new QLineEdit(this);
    field->setObjectName(idName(id));
    field->setGeometry(rect);
    field->setReadOnly(readOnly);
    // Read-only fields too: a clicked result field keeps the focus.
    field->installEventFilter(this);
    if (readOnly) {
        field->setFocusPolicy(Qt::ClickFocus);
    } else {
        // A result never stands beside input that no longer matches it.
        connect(field, &QLineEdit::textChanged, this, [this] { clearOutputFields(); });
    }
    controls_.insert(id, field);
    return field;
}

void CLattixView::createInputControls() {
    addLabel(kInputFirstLabel, "Latitude", duRect(18, 30, 38, kLabelHeight));
    addLabel(kInputSecondLabel, "Longitude", duRect(18, 46, 38, kLabelHeight));
    addLabel(kInputZoneLabel, "Zone", duRect(18, 64, 38, kLabelHeight));
    // In the order of the form's field exchange.
    addEdit(kLatDegrees, duRect(58, 28, 22, kEditHeight), false);
    addEdit(kLatMinutes, duRect(82, 28, 16, kEditHeight), false);
    addEdit(kLatSeconds, duRect(100, 28, 38, kEditHeight), false);
    addEdit(kLongDegrees, duRect(58, 44, 22, kEditHeight), false);
    addEdit(kLongMinutes, duRect(82, 44, 16, kEditHeight), false);
    addEdit(kLongSeconds, duRect(100, 44, 38, kEditHeight), false);
    addEdit(kInputFirst, duRect(58, 28, 80, kEditHeight), false);
    addEdit(kInputSecond, duRect(58, 44, 80, kEditHeight), false);
    addEdit(kInputZone, duRect(58, 62, 22, kEditHeight), false);
}

void CLattixView::createPreviousPoints() {
    previous_ = new QComboBox(this);
    previous_->setObjectName(idName(kPreviousPoints));
    previous_->setGeometry(duRect(20, 107, 116, 14));
    previous_->setInsertPolicy(QComboBox::InsertAtBottom);
    controls_.insert(kPreviousPoints, previous_);
    connect(previous_, &QComboBox::activated, this, [this] { selectPreviousPoint(); });
}

void CLattixView::createOutputControls() {
    addLabel(kOutputFirstLabel, "Latitude", duRect(222, 32, 38, kLabelHeight));
    addLabel(kOutputSecondLabel, "Longitude", duRect(222, 48, 38, kLabelHeight));
    addLabel(kOutputZoneLabel, "Zone", duRect(222, 64, 38, kLabelHeight));
    addEdit(kOutputFirst, duRect(262, 30, 80, kEditHeight), true);
    addEdit(kOutputSecond, duRect(262, 46, 80, kEditHeight), true);
    addEdit(kOutLatDegrees, duRect(262, 30, 22, kEditHeight), true);
    addEdit(kOutLatMinutes, duRect(286, 30, 16, kEditHeight), true);
    addEdit(kOutLatSeconds, duRect(304, 30, 38, kEditHeight), true);
    addEdit(kOutLongDegrees, duRect(262, 46, 22, kEditHeight), true);
    addEdit(kOutLongMinutes, duRect(286, 46, 16, kEditHeight), true);
    addEdit(kOutLongSeconds, duRect(304, 46, 38, kEditHeight), true);
    addEdit(kOutputZone, duRect(262, 62, 22, kEditHeight), true);

    addLabel(0, "+/-", duRect(345, 32, 13, kLabelHeight));
    addLabel(0, "+/-", duRect(345, 48, 13, kLabelHeight));
    addEdit(kFirstAccuracy, duRect(359, 30, 28, kEditHeight), true);
    addEdit(kSecondAccuracy, duRect(359, 46, 28, kEditHeight), true);
    addLabel(0, "m.", duRect(390, 32, 11, kLabelHeight));
    addLabel(0, "m.", duRect(390, 48, 11, kLabelHeight));

    addLabel(0, "Input", duRect(222, 98, 24, kLabelHeight));
    addEdit(kInputDatum, duRect(248, 96, 40, kEditHeight), true);
    addLabel(0, "Output", duRect(298, 98, 30, kLabelHeight));
    addEdit(kOutputDatum, duRect(330, 96, 40, kEditHeight), true);
}

void CLattixView::createButtons() {
    struct ButtonSetup {
        int id;
        ButtonFace face;
        const char* caption;
        const char* prompt;
    };
    static const ButtonSetup buttons[] = {
        {kGdaButton, ButtonFace::Gda, "GDA", "Button to convert to GDA94"},
        {kAgdButton, ButtonFace::Agd, "AGD", "Button to convert to AGD66"},
        {kClearButton, ButtonFace::Clear, "CLEAR", "Button to clear all input and output fields"},
        {kExitButton, ButtonFace::Exit, "EXIT", "Button to exit program"},
    };
    for (const ButtonSetup& setup : buttons) {
        auto* button = new BitmapButton(setup.face, setup.caption, this);
        button->setObjectName(idName(setup.id));
        button->setStatusTip(setup.prompt);
        controls_.insert(setup.id, button);
    }
    connect(static_cast<BitmapButton*>(control(kGdaButton)), &QAbstractButton::clicked, this,
            [this] { runTransformation(1); });
    connect(static_cast<BitmapButton*>(control(kAgdButton)), &QAbstractButton::clicked, this,
            [this] { runTransformation(-1); });
    connect(static_cast<BitmapButton*>(control(kClearButton)), &QAbstractButton::clicked, this,
            [this] { clearAll(); });
    connect(static_cast<BitmapButton*>(control(kExitButton)), &QAbstractButton::clicked, this,
            [this] { emit closeRequested(); });
    placeButtons();
}

// With I the Input group and O the Output group: the buttons stand centred
// in the gap between them, spread down the height of the Output group.
void CLattixView::placeButtons() {
    const QRect in = inputGroup_->geometry();
    const QRect out = outputGroup_->geometry();
    const int inRight = in.x() + in.width();
    const int outBottom = out.y() + out.height();
    const int d = out.x() - inRight - 80;
    const int g = static_cast<int>((outBottom - out.y() - 120) * 0.25);
    const int left = inRight + static_cast<int>(d * 0.5);
    control(kGdaButton)->move(left, out.y() + g);
    control(kAgdButton)->move(left, out.y() + 2 * g + 40);
    control(kClearButton)->move(left, out.y() + 3 * g + 80);
    control(kExitButton)->move(left, out.y() + 7 * g + 120);
}

QLineEdit* CLattixView::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QString CLattixView::fieldText(int id) const {
    const QLineEdit* field = edit(id);
    return field ? field->text() : QString();
}

void CLattixView::setField(int id, const std::string& text) {
    if (QLineEdit* field = edit(id)) field->setText(QString::fromStdString(text));
}

void CLattixView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect out = outputGroup_->geometry();
    static const QPixmap picture = formPicture();
    painter.drawPixmap(out.x() + out.width() - 80, out.y() + out.height() + 10, picture);
}

bool CLattixView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isMenuAccelerator(static_cast<QKeyEvent*>(event))) {
        // Not taken by the edit: the menu's shortcut runs.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tesserant::shell

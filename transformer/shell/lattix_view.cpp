// SPDX-License-Identifier: MIT
// The form's controls and their places. Places are given in dialog units of
// the form's 8-point font (dialog_units.h); the four picture buttons are
// placed in the gap between the Input and Output groups when the form is
// first shown.
//
// In the window's first size every control stands where its place says. A
// larger window makes the whole form larger, font and pictures too, in
// steps of a quarter; width beyond that widens the form, so that its
// fields and the Previous Points list show more.
#include "transformer/shell/lattix_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "transformer/shell/bitmap_button.h"
#include "transformer/shell/control_ids.h"
#include "transformer/shell/dialog_builder.h"
#include "transformer/shell/dialog_units.h"
#include "transformer/shell/lattix_app.h"
#include "transformer/shell/number_field.h"
#include "transformer/shell/pictures.h"

namespace tesserant::shell {

namespace {

// The form is 412 x 208 dialog units.
constexpr int kFormWidthDu = 412;
constexpr int kFormHeightDu = 208;

// Edits are 12 units high and stand 2 units above their labels' text line.
constexpr int kEditHeight = 12;
constexpr int kLabelHeight = 8;

// The picture buttons and the picture beside the Output group, in pixels.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 40;
constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 100;

// The form's font size at the first size, and the largest enlargement.
constexpr int kFontPixels = 11;
constexpr double kLargestZoom = 4.0;

// The rectangle of a place in the form at the given enlargement and width.
QRect scaled(const QRect& place, double zoom, double stretch) {
    const int left = qRound(place.left() * zoom * stretch);
    const int right = qRound((place.left() + place.width()) * zoom * stretch);
    const int top = qRound(place.top() * zoom);
    const int bottom = qRound((place.top() + place.height()) * zoom);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

CLattixView::CLattixView(CLattixApp& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      run_(form_.context, app.prompts(), app.files()),
      output_(form_.context, app.files(), this) {
    setObjectName("101");
    setFont(dialogFont());
    setMinimumSize(duToPixelsX(kFormWidthDu), duToPixelsY(kFormHeightDu));
    createGroups();
    createInputControls();
    createPreviousPoints();
    createOutputControls();
    createHeightControls();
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
        place(group, rect);
        group->setFocusPolicy(Qt::NoFocus);
        controls_.insert(id, group);
        return group;
    };
    inputGroup_ = makeGroup(kInputGroup, "Input", duRect(12, 16, 132, 72));
    // Previous Points reaches out to the buttons (the place of its
    // template, 12 to 144, holds no whole entry of degrees, minutes and
    // seconds).
    makeGroup(kPreviousGroup, "Previous Points", duRect(6, 93, 144, 36));
    outputGroup_ = makeGroup(kOutputGroup, "Output", duRect(216, 16, 188, 112));
}

QLabel* CLattixView::addLabel(int id, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, this);
    if (id != 0) {
        label->setObjectName(idName(id));
        controls_.insert(id, label);
    }
    place(label, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* CLattixView::addEdit(int id, const QRect& rect, bool readOnly) {
    auto* field = new QLineEdit(this);
    field->setObjectName(idName(id));
    place(field, rect);
    field->setReadOnly(readOnly);
    if (readOnly) {
        field->setFocusPolicy(Qt::ClickFocus);
    } else {
        // A result never stands beside input that no longer matches it.
        connect(field, &QLineEdit::textChanged, this, [this] { clearOutputFields(); });
        // Enter in a field transforms the point (eventFilter).
        field->installEventFilter(this);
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
    for (int id : {kLatDegrees, kLatMinutes, kLongDegrees, kLongMinutes, kInputZone})
        edit(id)->setValidator(new NumberValidator(true, edit(id)));
    for (int id : {kLatSeconds, kLongSeconds, kInputFirst, kInputSecond})
        edit(id)->setValidator(new NumberValidator(false, edit(id)));
}

// The name of an input field in its messages.
QString CLattixView::fieldName(int id) const {
    switch (id) {
        case kLatDegrees:
            return "Latitude degrees";
        case kLatMinutes:
            return "Latitude minutes";
        case kLatSeconds:
            return "Latitude seconds";
        case kLongDegrees:
            return "Longitude degrees";
        case kLongMinutes:
            return "Longitude minutes";
        case kLongSeconds:
            return "Longitude seconds";
        case kInputFirst:
            return static_cast<QLabel*>(control(kInputFirstLabel))->text();
        case kInputSecond:
            return static_cast<QLabel*>(control(kInputSecondLabel))->text();
        case kInputZone:
            return "Zone";
        case kInputHeight:
            return "Height";
        default:
            return QString();
    }
}

void CLattixView::createPreviousPoints() {
    previous_ = new QComboBox(this);
    previous_->setObjectName(idName(kPreviousPoints));
    place(previous_, duRect(8, 107, 140, 14));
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

// The heights stand beside the zones, the output's with its accuracy under
// the other accuracies, and their kinds under the datums. They are hidden
// while the heights are carried.
void CLattixView::createHeightControls() {
    addLabel(kInputHeightLabel, "Height", duRect(80, 64, 22, kLabelHeight))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* input = addEdit(kInputHeight, duRect(104, 62, 34, kEditHeight), false);
    input->setValidator(new NumberValidator(false, input));
    input->setStatusTip(
        "Height of the point in metres, of the kind named for its datum; empty for "
        "none");
    // In the tab order after the zone, whose field was made before it.
    setTabOrder(edit(kInputZone), input);
    addLabel(kOutputHeightLabel, "Height", duRect(284, 64, 22, kLabelHeight))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addEdit(kOutputHeight, duRect(308, 62, 34, kEditHeight), true);
    heightLabels_ << addLabel(0, "+/-", duRect(345, 64, 13, kLabelHeight));
    addEdit(kHeightAccuracy, duRect(359, 62, 28, kEditHeight), true);
    heightLabels_ << addLabel(0, "m.", duRect(390, 64, 11, kLabelHeight));
    addEdit(kInputHeightDatum, duRect(248, 112, 48, kEditHeight), true);
    addEdit(kOutputHeightDatum, duRect(330, 112, 48, kEditHeight), true);
    for (int id : {kInputHeightLabel, kInputHeight, kOutputHeightLabel, kOutputHeight,
                   kHeightAccuracy, kInputHeightDatum, kOutputHeightDatum})
        control(id)->setVisible(false);
    for (QWidget* label : heightLabels_) label->setVisible(false);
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
    const int width = qRound(kButtonWidth * zoom_);
    const int height = qRound(kButtonHeight * zoom_);
    const QRect in = inputGroup_->geometry();
    const QRect out = outputGroup_->geometry();
    const int inRight = in.x() + in.width();
    const int outBottom = out.y() + out.height();
    const int d = out.x() - inRight - width;
    const int g = static_cast<int>((outBottom - out.y() - 3 * height) * 0.25);
    const int left = inRight + static_cast<int>(d * 0.5);
    const int tops[] = {out.y() + g, out.y() + 2 * g + height, out.y() + 3 * g + 2 * height,
                        out.y() + 7 * g + 3 * height};
    const int ids[] = {kGdaButton, kAgdButton, kClearButton, kExitButton};
    for (int i = 0; i < 4; ++i) {
        control(ids[i])->setFixedSize(width, height);
        control(ids[i])->move(left, tops[i]);
    }
}

void CLattixView::place(QWidget* widget, const QRect& rect) {
    places_.insert(widget, rect);
    widget->setGeometry(scaled(rect, zoom_, stretch_));
}

// The form's size in the window's first size: the window's first size less
// what the frame takes around the form (menu and status bars).
QSize CLattixView::firstSize() const {
    const QSize least(duToPixelsX(kFormWidthDu), duToPixelsY(kFormHeightDu));
    if (window() == this) return least;
    const QSize around = window()->size() - size();
    return (QSize(kWindowWidth, kWindowHeight) - around).expandedTo(least);
}

void CLattixView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize first = firstSize();
    const double larger = std::min(width() / static_cast<double>(first.width()),
                                   height() / static_cast<double>(first.height()));
    const double zoom = std::clamp(std::floor(larger * 4) / 4, 1.0, kLargestZoom);
    const double stretch = std::max(1.0, width() / (first.width() * zoom));
    if (zoom == zoom_ && stretch == stretch_) return;
    const bool newFont = zoom != zoom_;
    zoom_ = zoom;
    stretch_ = stretch;
    if (newFont) {
        QFont font = dialogFont();
        font.setPixelSize(qRound(kFontPixels * zoom_));
        setFont(font);
        if (initialised_) lightenGroupCaptions();
    }
    for (auto it = places_.cbegin(); it != places_.cend(); ++it)
        it.key()->setGeometry(scaled(it.value(), zoom_, stretch_));
    placeButtons();
    update();
}

// The captions of the Input and Output groups are lighter than the form.
void CLattixView::lightenGroupCaptions() {
    for (QGroupBox* group : {inputGroup_, outputGroup_}) {
        QFont light = font();
        light.setWeight(QFont::Light);
        group->setFont(light);
    }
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
    painter.translate(out.x() + out.width() - kPictureWidth * zoom_,
                      out.y() + out.height() + 10 * zoom_);
    painter.scale(zoom_, zoom_);
    const double ratio = zoom_ * devicePixelRatioF();
    if (picture_.isNull() || pictureName_ != gdaName() || picture_.devicePixelRatio() != ratio) {
        pictureName_ = gdaName();
        picture_ = formPicture(pictureName_, ratio);
    }
    painter.drawPixmap(0, 0, picture_);
}

// Enter is taken on its press, whatever the field holds: a number not yet
// whole gets its message from the transformation.
bool CLattixView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            transformOnEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tesserant::shell

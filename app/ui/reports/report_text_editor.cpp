/*
 * Edits the look of one text on the report page: wording, size, rotation, weight and colour. The
 * constructor copies an existing item into _look, or leaves the defaults for a new text, and each
 * control writes its own part of _look as it changes. The item itself is never modified: Apply, or
 * Enter in the text field, emits applied with the whole look, while Cancel and Remove only emit
 * their signals.
 */
#include "ui/reports/report_text_editor.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/reports/report_colors.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr int kSwatch = 26;
// These limits bind the sliders, not the text: a size or rotation outside them stays in _look
// until its slider is moved.
constexpr int kMinSize = 6;
constexpr int kMaxSize = 40;
constexpr int kMinTurn = -40;
constexpr int kMaxTurn = 120;

// The margin of 3 on each side (3 + 26 + 3 = 32) leaves room for the outline. The pen is centred
// on the circle's edge, so even the chosen swatch's width of 3 reaches only 1.5 outwards.
QIcon swatchIcon(QColor colour, bool chosen) {
  const int side = kSwatch + 6;
  QPixmap pixmap(QSize(side, side) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  const double ring = chosen ? 3 : 1;
  painter.setPen(QPen(chosen ? Theme::brand() : Theme::color(Theme::Role::Outline), ring));
  painter.drawEllipse(QRectF(3, 3, kSwatch, kSwatch));
  return QIcon(pixmap);
}

QSlider* slider(int from, int to, int value, const QString& name, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  // The range comes before the value, because a new QSlider runs from 0 to 99 and would turn a
  // starting value of -40 into 0.
  s->setRange(from, to);
  s->setValue(value);
  s->setAccessibleName(name);
  return s;
}

}  // namespace

ReportTextEditor::ReportTextEditor(const std::optional<CustomTextItem>& item, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("reportTextEditor"));
  setMaximumWidth(500);
  setMinimumWidth(320);
  if (item) _look = {item->text, item->fontSize, item->color, item->bold, item->rotation};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 14);
  column->setSpacing(12);

  if (item && item->plotIndex) {
    // A plot's measurements keep their wording.
    auto* fixed = new QLabel(item->text, this);
    fixed->setObjectName(QStringLiteral("fixedText"));
    fixed->setAccessibleName(item->text);
    fixed->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(fixed);
  } else {
    // Made for new texts and for items not tied to a plot. In the other branch no field is
    // created, and focusFirst() goes to the size slider instead.
    _text = new QLineEdit(_look.text, this);
    _text->setObjectName(QStringLiteral("reportField"));
    _text->setPlaceholderText(QStringLiteral("Enter text"));
    _text->setAccessibleName(QStringLiteral("Text"));
    connect(_text, &QLineEdit::textEdited, this, [this](const QString& text) { _look.text = text; });
    connect(_text, &QLineEdit::returnPressed, this, [this] { emit applied(_look); });
    column->addWidget(_text);
  }

  auto* sizeRow = new QHBoxLayout;
  auto* sizeLabel = new QLabel(QStringLiteral("Size"), this);
  // A pinch may have made the text larger than the slider reaches; it shows its top until moved.
  _size = slider(kMinSize, kMaxSize, std::clamp(int(std::lround(_look.fontSize)), kMinSize, kMaxSize),
                 QStringLiteral("Size"), this);
  sizeLabel->setBuddy(_size);
  // Connected after the starting value is set, so clamping and rounding for display do not reach
  // _look. A size of 55.5 shows as 40, yet Apply still emits 55.5 if the slider is untouched; the
  // first move replaces it with a whole number.
  connect(_size, &QSlider::valueChanged, this, [this](int value) { _look.fontSize = value; });
  sizeRow->addWidget(sizeLabel);
  sizeRow->addWidget(_size, 1);
  column->addLayout(sizeRow);

  auto* turnRow = new QHBoxLayout;
  auto* turnIcon = new QLabel(this);
  turnIcon->setPixmap(Theme::icon(QStringLiteral("rotate_right"), Theme::nearBlack(), 20).pixmap(20, 20));
  _rotation = slider(kMinTurn, kMaxTurn, std::clamp(int(std::lround(_look.rotation)), kMinTurn, kMaxTurn),
                     QStringLiteral("Rotation"), this);
  // As with the size, a rotation of 150 shows as 120 and remains 150 until the slider moves.
  connect(_rotation, &QSlider::valueChanged, this, [this](int value) { _look.rotation = value; });
  turnRow->addWidget(turnIcon);
  turnRow->addWidget(_rotation, 1);
  column->addLayout(turnRow);

  _bold = new QCheckBox(QStringLiteral("Bold"), this);
  _bold->setChecked(_look.bold);
  connect(_bold, &QCheckBox::toggled, this, [this](bool on) { _look.bold = on; });
  column->addWidget(_bold);

  auto* colours = new QWidget(this);
  auto* flow = new FlowLayout(colours, 8);
  for (const ReportColors::Named& named : ReportColors::kTextColors) {
    auto* swatch = new QToolButton(colours);
    swatch->setObjectName(QStringLiteral("colorSwatch"));
    swatch->setIconSize(QSize(kSwatch + 6, kSwatch + 6));
    swatch->setAutoRaise(true);
    swatch->setCursor(Qt::PointingHandCursor);
    // Stored on the button so that showColours() can tell which colour each swatch stands for
    // without a second list.
    swatch->setProperty("argb", named.argb);
    swatch->setToolTip(QString::fromLatin1(named.name));
    EnterKeyPress::install(swatch);
    const quint32 argb = named.argb;
    connect(swatch, &QToolButton::clicked, this, [this, argb] {
      _look.color = argb;
      showColours();
    });
    flow->addWidget(swatch);
    _swatches << swatch;
  }
  column->addWidget(colours);
  // Gives the swatches their first icons and accessible names, which the loop above leaves unset.
  showColours();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _cancel = new QPushButton(QStringLiteral("Cancel"), this);
  _cancel->setObjectName(QStringLiteral("nextButton"));
  connect(_cancel, &QPushButton::clicked, this, &ReportTextEditor::cancelled);
  buttons->addWidget(_cancel);
  // A new text has nothing to remove, so _remove stays null and the loop below has to skip it.
  if (item) {
    _remove = new QPushButton(QStringLiteral("Remove"), this);
    _remove->setObjectName(QStringLiteral("removeRowsButton"));
    connect(_remove, &QPushButton::clicked, this, &ReportTextEditor::removeRequested);
    buttons->addWidget(_remove);
  }
  _apply = new QPushButton(QStringLiteral("Apply"), this);
  _apply->setObjectName(QStringLiteral("generateButton"));
  connect(_apply, &QPushButton::clicked, this, [this] { emit applied(_look); });
  buttons->addWidget(_apply);
  for (QPushButton* button : {_cancel, _remove, _apply})
    if (button) {
      button->setAccessibleName(button->text());
      button->setCursor(Qt::PointingHandCursor);
      EnterKeyPress::install(button);
    }
  column->addLayout(buttons);
}

// Redraws every swatch, so the previous choice loses its ring in the same pass that marks the new
// one. The match covers all 32 bits; a colour outside the palette, or one differing only in alpha,
// leaves no swatch marked.
void ReportTextEditor::showColours() {
  for (QToolButton* swatch : _swatches) {
    const quint32 argb = swatch->property("argb").toUInt();
    const bool chosen = argb == _look.color;
    swatch->setIcon(swatchIcon(QColor::fromRgba(argb), chosen));
    swatch->setAccessibleName(swatch->toolTip() + (chosen ? QStringLiteral(" (chosen)") : QString()));
  }
}

// Puts the keyboard on the wording when it can be edited, otherwise on the first control that can
// change.
void ReportTextEditor::focusFirst() {
  if (_text)
    _text->setFocus();
  else
    _size->setFocus();
}

}  // namespace zemlora

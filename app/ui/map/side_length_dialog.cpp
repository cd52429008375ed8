/*
 * Lets the user type a length and choose which end moves, and emits both without changing the side
 * itself. The three direction buttons and Enter lead to `apply`, which checks the text through
 * `SideLengthRule`: a refusal goes to the problem line, an accepted length to `applied`. The
 * dialog does not close after emitting, so the receiver can close it or answer with `showProblem`.
 */
#include "ui/map/side_length_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/map/map_labels.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

using SideLengthRule::Mode;

SideLengthDialog::SideLengthDialog(const MapMeasureState::Measurement& side, QWidget* parent)
    : MapDialog(QStringLiteral("Edit Side Distance"), parent), _side(side) {
  setObjectName(QStringLiteral("sideLengthDialog"));
  setAccessibleName(QStringLiteral("Edit Side Distance"));
  // The title stands beside a ruler.
  title()->hide();
  auto* heading = new QHBoxLayout;
  auto* ruler = new QLabel(this);
  ruler->setPixmap(Theme::icon(QStringLiteral("straighten"), Theme::brand(), 26).pixmap(26, 26));
  heading->addWidget(ruler);
  auto* titleText = new QLabel(QStringLiteral("Edit Side Distance"), this);
  titleText->setObjectName(QStringLiteral("dialogTitle"));
  titleText->setAccessibleName(titleText->text());
  heading->addWidget(titleText, 1);
  body()->addLayout(heading);

  auto* fieldLabel = new QLabel(QStringLiteral("Distance"), this);
  body()->addWidget(fieldLabel);
  auto* fieldRow = new QHBoxLayout;
  _field = new QLineEdit(MapLabels::sideDialogDistance(side.currentFeet), this);
  _field->setObjectName(QStringLiteral("sideLengthField"));
  _field->setAccessibleName(QStringLiteral("Distance (Feet)"));
  _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  fieldLabel->setBuddy(_field);
  fieldRow->addWidget(_field, 1);
  fieldRow->addWidget(new QLabel(QStringLiteral("Feet"), this));
  body()->addLayout(fieldRow);
  // `textEdited` fires for the user's typing, not for `setText`. The lambda reads `_problem` when
  // it runs, so it may be connected before the label is made below.
  connect(_field, &QLineEdit::textEdited, this, [this] { _problem->hide(); });
  connect(_field, &QLineEdit::returnPressed, this, [this] { apply(Mode::Both); });

  _problem = new QLabel(this);
  _problem->setObjectName(QStringLiteral("sideLengthProblem"));
  _problem->setWordWrap(true);
  _problem->hide();
  body()->addWidget(_problem);

  auto* caption = new QLabel(QStringLiteral("Move Direction"), this);
  caption->setObjectName(QStringLiteral("sideCaption"));
  body()->addWidget(caption);

  auto* directions = new QWidget(this);
  auto* flow = new FlowLayout(directions, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  // The order here is the order on screen. `_buttons` is indexed by the mode's value instead, so
  // `button` does not depend on it.
  const struct {
    Mode mode;
    const char* icon;
    QString text;
    bool primary;
  } specs[] = {
      {Mode::MoveSecond, "arrow_forward", MapLabels::towards(side.pointIndex2), false},
      {Mode::MoveFirst, "arrow_back", MapLabels::towards(side.pointIndex1), false},
      {Mode::Both, "open_in_full", QStringLiteral("Both Side"), true},
  };
  for (const auto& spec : specs) {
    auto* button = new QPushButton(spec.text, directions);
    button->setObjectName(QStringLiteral("sideDirection"));
    button->setProperty("primary", spec.primary);
    button->setIcon(Theme::icon(QString::fromLatin1(spec.icon), spec.primary ? QColor(Qt::white) : Theme::brand(), 18));
    button->setAccessibleName(spec.text);
    button->setCursor(Qt::PointingHandCursor);
    EnterKeyPress::install(button);
    // Copied for the lambda, because `spec` refers to a local array that is gone by the time of a
    // click.
    const Mode mode = spec.mode;
    connect(button, &QPushButton::clicked, this, [this, mode] { apply(mode); });
    flow->addWidget(button);
    // The array has three places, so the values of `Mode` have to stay within 0 to 2.
    _buttons[static_cast<int>(mode)] = button;
  }
  body()->addWidget(directions);

  buttonRow()->addStretch(1);
  _close = new QPushButton(QStringLiteral("Close"), this);
  _close->setObjectName(QStringLiteral("nextButton"));
  _close->setAccessibleName(_close->text());
  _close->setCursor(Qt::PointingHandCursor);
  EnterKeyPress::install(_close);
  connect(_close, &QPushButton::clicked, this, &MapDialog::close);
  buttonRow()->addWidget(_close);
}

QPushButton* SideLengthDialog::button(Mode mode) const { return _buttons[static_cast<int>(mode)]; }

void SideLengthDialog::focusField() {
  _field->setFocus();
  _field->selectAll();
}

// Serves the refusals of `apply` as well as those of the receiver of `applied`. The focus goes
// back to the field so the text can be corrected, and the first edit hides the line again.
void SideLengthDialog::showProblem(const QString& text) {
  _problem->setText(text);
  _problem->setAccessibleName(text);
  _problem->show();
  _field->setFocus();
}

void SideLengthDialog::apply(Mode mode) {
  double feet = 0;
  // An empty result means the text was accepted and its length is in `feet`; otherwise it holds
  // the reason, and nothing is emitted.
  if (const auto refusal = SideLengthRule::checkFeet(_field->text(), &feet))
    return showProblem(SideLengthRule::message(*refusal));
  emit applied(mode, feet);
}

}  // namespace zemlora

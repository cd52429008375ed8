/*
 * Turns taps and holds on four direction buttons into `nudge` signals. A tap emits one directly; a
 * hold starts a timer that emits one per tick until the hold ends or the pad is hidden. Both take
 * their length from the step field at the moment of emitting, so a changed step counts from the
 * next nudge on.
 */
#include "ui/map/map_arrow_pad.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/partition/hold_highlight_button.h"

namespace zemlora {

using MapCanvasLayout::Direction;

MapArrowPad::MapArrowPad(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("mapArrowPad"));
  setAccessibleName(QStringLiteral("Move selected point"));
  setFixedWidth(kWidth);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(0xE8, 0xF5, 0xE9));
  setPalette(palette);
  setFrameShape(QFrame::StyledPanel);

  _step = new QLineEdit(QStringLiteral("0.5"), this);
  _step->setPlaceholderText(QStringLiteral("0.5"));
  _step->setAlignment(Qt::AlignCenter);
  _step->setAccessibleName(QStringLiteral("Nudge step"));
  _step->setToolTip(QStringLiteral("Canvas pixels per nudge"));
  _step->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

  const struct {
    Direction direction;
    const char* icon;
    const char* name;
  } specs[] = {{Direction::Up, "arrow_circle_up", "Move up"},
               {Direction::Left, "arrow_circle_left", "Move left"},
               {Direction::Right, "arrow_circle_right", "Move right"},
               {Direction::Down, "arrow_circle_down", "Move down"}};
  for (const auto& spec : specs) {
    auto* button = new HoldHighlightButton(QString::fromLatin1(spec.icon), QString::fromLatin1(spec.name), this);
    // The direction's numeric value is the array index, here and in `button`, so the four values
    // must stay within 0 to 3.
    _buttons[static_cast<int>(spec.direction)] = button;
    // Copied out so that the handlers capture a plain value; the table and `spec` are gone once
    // the constructor ends.
    const Direction direction = spec.direction;
    connect(button, &HoldHighlightButton::tapped, this,
            [this, direction] { emit nudge(MapCanvasLayout::unit(direction) * currentStep()); });
    connect(button, &HoldHighlightButton::holdStarted, this, [this, direction] { startContinuousMove(direction); });
    connect(button, &HoldHighlightButton::holdEnded, this, &MapArrowPad::stopContinuousMove);
  }

  // Only the interval is set here. The first timer nudge comes one interval after the start, so
  // 500 ms of repeating gives three, at about 150, 300 and 450 ms.
  _moveTimer.setInterval(kRepeatMs);
  connect(&_moveTimer, &QTimer::timeout, this,
          [this] { emit nudge(MapCanvasLayout::unit(_repeating) * currentStep()); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(2);
  column->addWidget(_step);
  column->addWidget(button(Direction::Up), 0, Qt::AlignHCenter);
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(button(Direction::Left));
  row->addWidget(button(Direction::Right));
  column->addLayout(row);
  column->addWidget(button(Direction::Down), 0, Qt::AlignHCenter);
  // Sets the keyboard order to the step field, then up, left, right and down, as the pad is read
  // from top to bottom.
  setTabOrder(_step, button(Direction::Up));
  setTabOrder(button(Direction::Up), button(Direction::Left));
  setTabOrder(button(Direction::Left), button(Direction::Right));
  setTabOrder(button(Direction::Right), button(Direction::Down));
}

HoldHighlightButton* MapArrowPad::button(Direction direction) const { return _buttons[static_cast<int>(direction)]; }

double MapArrowPad::currentStep() const { return MapCanvasLayout::nudgeStep(_step->text()); }

// The direction is stored before the timer starts. A call during a running move switches direction
// and begins a new interval.
void MapArrowPad::startContinuousMove(Direction direction) {
  _repeating = direction;
  _moveTimer.start();
}

void MapArrowPad::stopContinuousMove() { _moveTimer.stop(); }

// A pad that is hidden in the middle of a hold must not go on moving the point, so the timer stops
// without waiting for the button's release.
void MapArrowPad::hideEvent(QHideEvent* event) {
  stopContinuousMove();
  QFrame::hideEvent(event);
}

}  // namespace zemlora

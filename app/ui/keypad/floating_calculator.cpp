/*
 * Draws a round button over a host widget, lets it be dragged within the window and opens the
 * keypad in a bottom sheet on a click. `_wanted` holds the position asked for, and place() clamps
 * it afresh when the host or its window changes size. The event filter reports those changes,
 * while the press, move and release handlers tell a drag from a click.
 */
#include "ui/keypad/floating_calculator.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/keypad/calculator_placement.h"
#include "core/keypad/calculator_visibility.h"
#include "ui/keypad/calculator_sheet.h"
#include "ui/shell/overlay_host.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace placement = CalculatorPlacement;

FloatingCalculator::FloatingCalculator(CalculatorState& state, CalculatorVisibility& visibility, OverlayHost& overlays,
                                       QWidget* host)
    : QAbstractButton(host),
      _state(state),
      _visibility(visibility),
      _overlays(overlays),
      _wanted(placement::kInitialButtonPosition) {
  const int size = static_cast<int>(placement::kButtonSize);
  setFixedSize(size, size);
  setText(QStringLiteral("="));
  setAccessibleName(QStringLiteral("Calculator"));
  setToolTip(QStringLiteral("Calculator"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  host->installEventFilter(this);
  connect(this, &QAbstractButton::clicked, this, &FloatingCalculator::openCalculator);
  connect(&_visibility, &CalculatorVisibility::changed, this, &FloatingCalculator::applyVisibility);
  place();
  applyVisibility();
}

void FloatingCalculator::setOffered(bool offered) {
  _offered = offered;
  applyVisibility();
}

void FloatingCalculator::applyVisibility() {
  // Both flags must be on. Under a host that is still hidden isVisible() stays false here, and
  // showEvent() does the raising later.
  setVisible(_offered && _visibility.isVisible());
  if (isVisible()) raise();
}

void FloatingCalculator::openCalculator() {
  if (_sheet) return;  // one sheet per button at a time
  auto* sheet = new CalculatorSheet(_state, CalculatorSheet::Housing::BottomSheet);
  // `_sheet` is a QPointer, so it becomes null once the entry is destroyed, and the guard above
  // then lets another sheet open.
  _sheet = _overlays.showBottomSheet(sheet, true);
  connect(sheet, &CalculatorSheet::closeRequested, _sheet.data(), &OverlayEntry::close);
}

void FloatingCalculator::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  const QWidget* win = host->window();
  // The clamped point is not written back to `_wanted`. If a narrow window pushes a button wanted
  // at x = 900 to the left, widening the window brings it back to 900.
  const QPointF kept = placement::clampButtonPosition(_wanted, win->size(), host->size());
  move(kept.toPoint());
}

// Follows the host into its present top-level window, because place() clamps against that window's
// size as well as the host's.
void FloatingCalculator::watchWindow() {
  QWidget* current = parentWidget() ? parentWidget()->window() : nullptr;
  if (current == _watchedWindow) return;
  if (_watchedWindow) _watchedWindow->removeEventFilter(this);
  _watchedWindow = current;
  if (_watchedWindow && _watchedWindow != parentWidget()) _watchedWindow->installEventFilter(this);
}

void FloatingCalculator::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  watchWindow();
  place();  // the first layout
  raise();
}

bool FloatingCalculator::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == parentWidget() || watched == _watchedWindow.data()) place();
      break;
    case QEvent::Show:
    case QEvent::ParentChange:
      if (watched == parentWidget()) {
        watchWindow();
        place();
      }
      break;
    // ChildAdded can arrive before the new child is fully constructed, so the raise waits for the
    // event loop. With `this` as context, the call is dropped if the button is destroyed first.
    case QEvent::ChildAdded:
      // Content added to the host later must not cover the button.
      if (watched == parentWidget()) QTimer::singleShot(0, this, [this] { if (isVisible()) raise(); });
      break;
    default: break;
  }
  return QAbstractButton::eventFilter(watched, event);
}

void FloatingCalculator::paintEvent(QPaintEvent*) {
  // Drawn once per look and kept: the button floats over the home carousel, which repaints the
  // area under it on every frame of a slide change.
  const qreal ratio = devicePixelRatioF();
  // Lists what the cached face was drawn from. Anything else paintFace() comes to depend on must
  // join this string, or the old picture stays on screen.
  const QString look = QStringLiteral("%1x%2@%3|%4%5%6%7|%8")
                           .arg(width())
                           .arg(height())
                           .arg(ratio)
                           .arg(isDown())
                           .arg(underMouse())
                           .arg(hasFocus())
                           .arg(font().key(), text());
  if (look != _look || _face.isNull()) {
    // Sized in device pixels: a 60-pixel button at ratio 1.5 gets a 90-pixel pixmap. Setting the
    // ratio on it lets paintFace() keep using logical coordinates.
    _face = QPixmap((QSizeF(size()) * ratio).toSize());
    _face.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, and the corners outside the circle must let the host
    // show through.
    _face.fill(Qt::transparent);
    QPainter face(&_face);
    paintFace(face);
    _look = look;
  }
  QPainter(this).drawPixmap(0, 0, _face);
}

void FloatingCalculator::paintFace(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  // The uneven margins leave room for the shadow. Its largest ellipse (i = 3) is moved down 2.4
  // and grown by 1.8, so it reaches 4.2 below the circle's inset edge, which overshoots the
  // 4-pixel bottom margin by only 0.2.
  const QRectF circle = QRectF(rect()).adjusted(3, 2, -3, -4);
  painter.setPen(Qt::NoPen);
  for (int i = 3; i >= 1; --i) {  // a soft shadow below
    painter.setBrush(Theme::shade(18));
    painter.drawEllipse(circle.translated(0, i * 0.8).adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6));
  }
  QColor fill = Theme::brand();
  if (isDown()) fill = fill.darker(115);
  else if (underMouse()) fill = fill.lighter(110);
  painter.setBrush(fill);
  painter.drawEllipse(circle);
  if (hasFocus()) {
    QColor ring(Qt::white);
    ring.setAlpha(200);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(4, 4, -4, -4));
  }
  QFont font = this->font();
  font.setPixelSize(28);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(circle, Qt::AlignCenter, text());
}

void FloatingCalculator::mousePressEvent(QMouseEvent* event) {
  // Global positions are used because the button moves under the pointer, which would shift local
  // ones.
  _pressGlobal = _lastGlobal = event->globalPosition();
  _dragging = false;
  QAbstractButton::mousePressEvent(event);
}

void FloatingCalculator::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractButton::mouseMoveEvent(event);
  if (!_dragging) {
    // At a drag distance of 10, moving 6 across and 3 down gives 9 and is still a click; 6 and 4
    // starts a drag. `_lastGlobal` keeps the press point until then, so the first step catches up
    // the whole distance.
    if ((event->globalPosition() - _pressGlobal).manhattanLength() < QApplication::startDragDistance()) return;
    _dragging = true;
    _wanted = pos();  // the drag starts from where the button is drawn
    setDown(false);
  }
  // Each step moves by its own delta and is then bounded by the window, so a drag past an edge
  // turns back as soon as the pointer does.
  QWidget* host = parentWidget();
  _wanted = placement::clampButtonPosition(_wanted + (event->globalPosition() - _lastGlobal), host->window()->size(),
                                           host->size());
  _lastGlobal = event->globalPosition();
  move(_wanted.toPoint());
}

void FloatingCalculator::mouseReleaseEvent(QMouseEvent* event) {
  if (_dragging) {
    _dragging = false;
    setDown(false);
    event->accept();
    return;  // a drag is not a click
  }
  QAbstractButton::mouseReleaseEvent(event);
}

}  // namespace zemlora

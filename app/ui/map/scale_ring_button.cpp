/*
 * Draws a tool button with an arc around its icon. `setProgress` stores the target and starts the
 * fade, each step of the fade writes `_shown` and asks for a repaint, and `paintEvent` reads
 * `_shown` alone.
 */
#include "ui/map/scale_ring_button.h"

#include <QPainter>

#include "ui/kit/theme.h"

namespace zemlora {

ScaleRingButton::ScaleRingButton(QWidget* parent) : QToolButton(parent) {
  setFixedSize(40, 40);
  setAutoRaise(true);
  setIcon(Theme::icon(QStringLiteral("straighten"), Theme::nearBlack(), 22));
  setIconSize(QSize(22, 22));
  _fade.setDuration(300);
  connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _shown = value.toDouble();
    update();
  });
}

void ScaleRingButton::setProgress(double progress) {
  if (progress == _target) return;
  _target = progress;
  _fade.stop();
  // Starts from what is on screen, not from the old target, so a change in mid-fade does not jump.
  _fade.setStartValue(_shown);
  _fade.setEndValue(progress);
  _fade.start();
}

void ScaleRingButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (_shown <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of 2 leaves room for half of the 3 px pen. At 0.5 the span is -2880, half a circle.
  painter.setPen(QPen(Theme::color(Theme::Role::Brand), 3));
  // From the top, clockwise (Qt counts angles anticlockwise in 1/16 degrees).
  painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), 90 * 16, -static_cast<int>(_shown * 360 * 16));
}

}  // namespace zemlora

/*
 * Paints a checkable button as a sliding switch. The base class holds the checked state and
 * handles input, while each paint reads the checked, enabled and focus state afresh.
 */
#include "ui/kit/toggle_switch.h"

#include <QPainter>

#include "ui/kit/theme.h"

namespace zemlora {

ToggleSwitch::ToggleSwitch(const QString& accessibleName, QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(accessibleName);
  setText(accessibleName);  // read by screen readers with the checked state; not drawn
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return QSize(52, 32); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // At the 52 by 32 size hint the track is 48 by 24 with radius 12, and the margin around it
  // leaves room for the focus ring.
  const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
  const qreal radius = track.height() / 2;
  const bool on = isChecked();
  QColor trackColor = on ? Theme::brand() : Theme::color(Theme::Role::TrackOff);
  QColor border = on ? Theme::brand() : Theme::color(Theme::Role::Outline);
  if (!isEnabled()) {
    trackColor.setAlpha(on ? 80 : 60);
    border.setAlpha(70);
  }
  painter.setPen(QPen(border, 2));
  painter.setBrush(trackColor);
  painter.drawRoundedRect(track, radius, radius);
  // With a track 24 high, the thumb is 16 across centred at x 38 when on, and 12 across at x 14
  // when off.
  const qreal thumb = on ? track.height() - 8 : track.height() - 12;
  const qreal centreX = on ? track.right() - radius : track.left() + radius;
  QColor thumbColor = on ? QColor(Qt::white) : Theme::color(Theme::Role::Outline);
  if (!isEnabled()) thumbColor.setAlpha(110);
  painter.setPen(Qt::NoPen);
  painter.setBrush(thumbColor);
  painter.drawEllipse(QPointF(centreX, track.center().y()), thumb / 2, thumb / 2);
  if (hasFocus()) {
    painter.setPen(QPen(Theme::brand().lighter(150), 2));
    painter.setBrush(Qt::NoBrush);
    // 12 + 3 = 15 is half the ring's height of 30, so its ends stay fully round.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + 3, radius + 3);
  }
}

}  // namespace zemlora

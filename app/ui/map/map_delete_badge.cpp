/*
 * Paints a round button entirely by hand and lets Return and Enter press it, while mouse clicks,
 * the Space key and enabling come from QAbstractButton.
 */
#include "ui/map/map_delete_badge.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/map/map_canvas_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

MapDeleteBadge::MapDeleteBadge(QWidget* parent) : QAbstractButton(parent) {
  const int size = static_cast<int>(MapCanvasLayout::kDeleteBadgeSize);
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MapDeleteBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The keyboard focus shows only through this outline. The pen is 1.5 wide, so it reaches 0.75
  // beyond the ellipse, which the one-pixel inset below keeps inside the widget.
  painter.setPen(hasFocus() ? QPen(Theme::color(Theme::Role::NearBlack), 1.5) : QPen(Qt::NoPen));
  painter.setBrush(Theme::color(Theme::Role::Danger));
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  painter.setPen(Qt::white);
  painter.setFont(Theme::iconFont(16));
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("close"));
}

void MapDeleteBadge::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

}  // namespace zemlora

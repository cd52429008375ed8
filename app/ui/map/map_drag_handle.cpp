/*
 * Turns a left-button drag into dragStarted, a run of dragMoved steps and one dragFinished. The
 * handle never moves itself; _dragging ties the mouse and hide events together.
 */
#include "ui/map/map_drag_handle.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/map/map_canvas_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

MapDragHandle::MapDragHandle(QWidget* parent) : QAbstractButton(parent) {
  const int size = static_cast<int>(MapCanvasLayout::kMoveHandleSize);
  setFixedSize(size, size);
  setCursor(Qt::SizeAllCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MapDragHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(0.85);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(0x4C, 0xAF, 0x50));
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  painter.setOpacity(1);
  painter.setPen(Qt::white);
  painter.setFont(Theme::iconFont(30));
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("open_with"));
}

void MapDragHandle::mousePressEvent(QMouseEvent* event) {
  // The left press is kept from the base class, so the mouse does not put the button into its
  // pressed state.
  if (event->button() != Qt::LeftButton) return QAbstractButton::mousePressEvent(event);
  _dragging = true;
  _last = event->globalPosition();
  emit dragStarted();
  event->accept();
}

void MapDragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) return event->ignore();
  // Each step counts from the previous event, not from the press: x positions 100, 104 and 103
  // report +4 and then -1.
  const QPointF delta = event->globalPosition() - _last;
  _last = event->globalPosition();
  if (!delta.isNull()) emit dragMoved(delta);
  event->accept();
}

void MapDragHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_dragging) return QAbstractButton::mouseReleaseEvent(event);
  _dragging = false;
  emit dragFinished();
  event->accept();
}

// A drag cut short by the handle going away still ends, so its move is recorded.
void MapDragHandle::hideEvent(QHideEvent* event) {
  // Clearing the flag first means a release that arrives after hiding does not report a second
  // end.
  if (_dragging) {
    _dragging = false;
    emit dragFinished();
  }
  QAbstractButton::hideEvent(event);
}

}  // namespace zemlora

#include "ui/partition/interactive_batwara_canvas.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "core/partition/partition_canvas_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

using Layout = PartitionCanvasLayout;

QColor argb(quint32 value) { return QColor::fromRgba(value); }

QPainterPath closedPath(const QList<QPointF>& points) {
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points.first());
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  path.closeSubpath();
  return path;
}

QList<QPointF> mapped(const ViewTransform& view, const QList<QPointF>& points) {
  QList<QPointF> out;
  out.reserve(points.size());
  for (const QPointF& p : points) out.append(view.toCanvas(p));
  return out;
}

void disc(QPainter& painter, const QPointF& centre, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
}

// A wheel notch (120) zooms by 1.2; touchpads send smaller steps.
constexpr double kWheelBase = 1.2;
constexpr double kWheelNotch = 120;

}  // namespace

InteractiveBatwaraCanvas::InteractiveBatwaraCanvas(geometry::Polygon polygon, QWidget* parent)
    : QWidget(parent), _state(std::move(polygon)) {
  setAccessibleName(QStringLiteral("Partition drawing"));
  setAttribute(Qt::WA_AcceptTouchEvents, false);
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(&_state, &InteractiveBatwaraCanvasState::updated, this, qOverload<>(&QWidget::update));
  connect(&_state, &InteractiveBatwaraCanvasState::selectionChanged, this, &InteractiveBatwaraCanvas::describeSelection);
  describeSelection();
}

void InteractiveBatwaraCanvas::describeSelection() {
  const auto active = _state.activeHandle();
  const int index = _state.selectedLineIndex();
  QString text;
  if (active && index >= 0 && index < _state.cutLines().size()) {
    text = QStringLiteral("Line %1 of %2, end %3 selected%4")
               .arg(index + 1)
               .arg(_state.cutLines().size())
               .arg(*active == InteractiveBatwaraCanvasState::DragHandle::P1 ? 1 : 2)
               .arg(_state.cutLines()[index].locked ? QStringLiteral(", locked") : QString());
  } else {
    text = QStringLiteral("No line end selected. Tab selects the next line end, the arrow keys move it.");
  }
  setAccessibleDescription(text);
}

void InteractiveBatwaraCanvas::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
      // Taken here, so the scroll area around the canvas does not scroll on them.
      emit arrowPressed(event->key());
      event->accept();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

bool InteractiveBatwaraCanvas::focusNextPrevChild(bool next) {
  if (_state.selectNextEnd(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

void InteractiveBatwaraCanvas::focusInEvent(QFocusEvent* event) {
  // Coming in by Tab picks the first end (by Shift+Tab the last) when none is picked yet.
  if (!_state.activeHandle()) {
    if (event->reason() == Qt::TabFocusReason) _state.selectNextEnd(true);
    else if (event->reason() == Qt::BacktabFocusReason) _state.selectNextEnd(false);
  }
  update();
  QWidget::focusInEvent(event);
}

void InteractiveBatwaraCanvas::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void InteractiveBatwaraCanvas::setPanEnabled(bool enabled) {
  _state.setPanEnabled(enabled);
  setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void InteractiveBatwaraCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Theme::color(Theme::Role::Surface));
  if (hasFocus()) {
    painter.setPen(QPen(Theme::brand(), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  const geometry::Polygon& boundary = _state.polygon();
  if (boundary.size() < 2) return;
  const ViewTransform view = _state.fit(size());

  const QList<geometry::Polygon>& pieces = _state.pieces();
  painter.setPen(Qt::NoPen);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    QColor fill = argb(Layout::pieceColour(int(i)));
    fill.setAlpha(Layout::kPieceAlpha);
    painter.setBrush(fill);
    painter.drawPath(closedPath(mapped(view, pieces[i])));
  }

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(argb(Layout::kBoundary), 2));
  painter.drawPath(closedPath(mapped(view, boundary)));

  const QList<CutLine>& lines = _state.cutLines();
  QList<QLineF> canvasLines;
  canvasLines.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const CutLine& line = lines[i];
    const QPointF a = view.toCanvas(line.p1);
    const QPointF b = view.toCanvas(line.p2);
    canvasLines.append(QLineF(a, b));
    const bool selected = i == _state.selectedLineIndex();
    const bool flashing = _state.showInvalidFlash() && _state.invalidLineIndex() == int(i);
    const QColor colour = argb(line.locked ? Layout::kLineLocked
                               : flashing  ? Layout::kLineFlashing
                               : selected  ? Layout::kLineSelected
                                           : Layout::kLine);
    painter.setPen(QPen(colour, selected ? 4 : 2, Qt::SolidLine, Qt::FlatCap));
    if (flashing) {
      for (const QLineF& dash : Layout::dashes(a, b)) painter.drawLine(dash);
    } else {
      painter.drawLine(a, b);
    }
    const double radius = selected ? 9 : 6;
    const auto active = _state.activeHandle();
    using Handle = InteractiveBatwaraCanvasState::DragHandle;
    disc(painter, a, radius, argb(selected && active == Handle::P1 ? Layout::kEndActive : Layout::kEnd));
    disc(painter, b, radius, argb(selected && active == Handle::P2 ? Layout::kEndActive : Layout::kEnd));
  }

  for (const QPointF& touch : _state.collectAllTouchPoints()) disc(painter, view.toCanvas(touch), 5, argb(Layout::kTouchPoint));
  for (const QPointF& corner : boundary) disc(painter, view.toCanvas(corner), 4, argb(Layout::kCorner));

  QFont nameFont = font();
  nameFont.setPixelSize(15);
  nameFont.setWeight(QFont::Bold);
  painter.setFont(nameFont);
  const QFontMetricsF metrics(nameFont);
  for (const PartitionPointNames::Named& named : _state.getNamedPoints()) {
    const QPointF p = view.toCanvas(named.point);
    const QSizeF textSize(metrics.horizontalAdvance(named.name), metrics.height());
    const QPointF topLeft = p + Layout::nameOffset(p, canvasLines);
    const QPointF centre = topLeft + QPointF(textSize.width() / 2, textSize.height() / 2);
    const double radius = std::max(textSize.width(), textSize.height()) / 2.5;
    painter.setBrush(argb(Layout::kNameDisc));
    painter.setPen(QPen(argb(Layout::kNameRing), 0.8));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(argb(Layout::kNameText));
    painter.drawText(QRectF(topLeft, textSize), Qt::AlignCenter, named.name);
  }
}

void InteractiveBatwaraCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressed = true;
  _lastPan = event->position();
  _state.tapAt(event->position(), size());
  _state.beginDrag(event->position(), size());
  if (_state.panEnabled()) setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void InteractiveBatwaraCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressed) return QWidget::mouseMoveEvent(event);
  if (_state.panEnabled()) {
    emit panDrag(event->position() - _lastPan);
    _lastPan = event->position();
  } else {
    _state.dragTo(event->position(), size());
  }
  event->accept();
}

void InteractiveBatwaraCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_pressed) return QWidget::mouseReleaseEvent(event);
  _pressed = false;
  _state.endDrag();
  if (_state.panEnabled()) setCursor(Qt::OpenHandCursor);
  event->accept();
}

void InteractiveBatwaraCanvas::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / kWheelNotch;
  if (notches == 0) return QWidget::wheelEvent(event);
  emit zoomStep(std::pow(kWheelBase, notches));
  event->accept();
}

bool InteractiveBatwaraCanvas::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
      case Qt::BeginNativeGesture:
        _pinching = true;
        emit pinchActive(true);
        return true;
      case Qt::ZoomNativeGesture:
        if (std::isfinite(gesture->value()) && gesture->value() > -1) emit zoomStep(1 + gesture->value());
        return true;
      case Qt::EndNativeGesture:
        if (_pinching) emit pinchActive(false);
        _pinching = false;
        return true;
      default:
        break;
    }
  }
  return QWidget::event(event);
}

void InteractiveBatwaraCanvas::showEvent(QShowEvent* event) {
  _state.setShown(true);
  QWidget::showEvent(event);
}

void InteractiveBatwaraCanvas::hideEvent(QHideEvent* event) {
  _state.setShown(false);
  QWidget::hideEvent(event);
}

}  // namespace zemlora

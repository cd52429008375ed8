/*
 * Paints the partition drawing and turns mouse, wheel, pinch and key input into calls on _state or
 * signals to the editor. When _state reports an update a repaint is scheduled: paintEvent fits a
 * view to the widget, builds a scene in canvas pixels, has _layer bring its picture up to date,
 * then puts dots and names on top. Dots come from the pictures in _discs, which the layer shares
 * by calling back into drawDisc, and names from those in _names. Mouse positions go to _state in
 * widget pixels together with the widget's size, the same size painting uses for its fit.
 */
#include "ui/partition/interactive_batwara_canvas.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/partition/partition_canvas_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

using Layout = PartitionCanvasLayout;

// fromRgba keeps the alpha byte; building a QColor straight from the number would drop it and make
// the colour opaque.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

// Points that are not numbers are left out, as a path would leave them: handed to the rasterizer
// they make it walk spans without end.
QPolygonF mapped(const ViewTransform& view, const QList<QPointF>& points) {
  QPolygonF out;
  out.reserve(points.size());
  for (const QPointF& p : points) {
    const QPointF at = view.toCanvas(p);
    if (std::isfinite(at.x()) && std::isfinite(at.y())) out.append(at);
  }
  return out;
}

// Pictures are made at the device's pixel ratio; a cache only bounds a long session.
constexpr int kMaxCached = 4096;

// A picture placed on whole device pixels is copied as it is; anywhere else an antialiasing
// painter resamples it, which costs many times more.
QPointF onPixels(const QPointF& at, qreal ratio) {
  // At ratio 2 an x of 10.3 is device pixel 20.6, rounds to 21 and comes back as 10.5.
  return QPointF(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio);
}

// A wheel notch (120) zooms by 1.2; touchpads send smaller steps.
constexpr double kWheelBase = 1.2;
constexpr double kWheelNotch = 120;

}  // namespace

// The layer only stores the disc painter here and first calls it while drawing. That matters
// because the lambda ends up using _discs, which is declared after _layer and is not constructed
// yet at this point.
InteractiveBatwaraCanvas::InteractiveBatwaraCanvas(geometry::Polygon polygon, QWidget* parent)
    : QWidget(parent),
      _state(std::move(polygon)),
      _layer([this](QPainter& painter, const QPointF& centre, double radius, quint32 colour) {
        drawDisc(painter, centre, radius, colour);
      }) {
  setAccessibleName(QStringLiteral("Partition drawing"));
  setAttribute(Qt::WA_AcceptTouchEvents, false);
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(&_state, &InteractiveBatwaraCanvasState::updated, this, qOverload<>(&QWidget::update));
  connect(&_state, &InteractiveBatwaraCanvasState::selectionChanged, this, &InteractiveBatwaraCanvas::describeSelection);
  // No selection change has been signalled yet, so the first description is set directly.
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
      // Combinations with Ctrl, Alt or Meta fall through to the base class, while Shift with an
      // arrow still counts as a plain arrow.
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
  // Returning true tells Qt that Tab has been dealt with, so the focus stays here. Once
  // selectNextEnd has no further end to give, the base class moves the focus on, which keeps the
  // canvas from trapping it.
  if (_state.selectNextEnd(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

void InteractiveBatwaraCanvas::focusInEvent(QFocusEvent* event) {
  // Coming in by Tab picks the first end (by Shift+Tab the last) when none is picked yet.
  if (!_state.activeHandle()) {
    // Focus gained for another reason, such as a click, selects nothing here; a click makes its
    // own choice in mousePressEvent.
    if (event->reason() == Qt::TabFocusReason) _state.selectNextEnd(true);
    else if (event->reason() == Qt::BacktabFocusReason) _state.selectNextEnd(false);
  }
  // The focus frame is painted only while the canvas has the focus, so both gaining and losing it
  // need a repaint.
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

PartitionCanvasLayer::Scene InteractiveBatwaraCanvas::scene(const ViewTransform& view) const {
  PartitionCanvasLayer::Scene scene;
  scene.ground = Theme::color(Theme::Role::Surface);
  scene.boundary = mapped(view, _state.polygon());
  scene.pieces.reserve(_state.pieces().size());
  // A piece that loses all its points stays in the list as an empty polygon. The layer takes a
  // piece's colour from its position, so leaving one out would recolour those after it.
  for (const geometry::Polygon& piece : _state.pieces()) scene.pieces.append(mapped(view, piece));
  const QList<CutLine>& lines = _state.cutLines();
  const auto active = _state.activeHandle();
  using Handle = InteractiveBatwaraCanvasState::DragHandle;
  scene.lines.reserve(lines.size());
  // The index counts the state's lines, not scene.lines, which can be shorter because lines with
  // ends that are not finite are skipped. Selection and flash therefore have to be compared with
  // i.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const CutLine& line = lines[i];
    const bool selected = i == _state.selectedLineIndex();
    const bool flashing = _state.showInvalidFlash() && _state.invalidLineIndex() == int(i);
    PartitionCanvasLayer::Line look;
    look.at = QLineF(view.toCanvas(line.p1), view.toCanvas(line.p2));
    if (!geometry::isFinite(look.at.p1()) || !geometry::isFinite(look.at.p2())) continue;
    // The first match wins, so a locked line keeps its locked colour even when selected or
    // flashing. Width, dashes and end size are set separately and still show those states.
    look.colour = line.locked ? Layout::kLineLocked
                  : flashing  ? Layout::kLineFlashing
                  : selected  ? Layout::kLineSelected
                              : Layout::kLine;
    look.width = selected ? 4 : 2;
    look.dashed = flashing;
    look.endRadius = selected ? 9 : 6;
    look.endColourA = selected && active == Handle::P1 ? Layout::kEndActive : Layout::kEnd;
    look.endColourB = selected && active == Handle::P2 ? Layout::kEndActive : Layout::kEnd;
    scene.lines.append(look);
  }
  return scene;
}

void InteractiveBatwaraCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const geometry::Polygon& boundary = _state.polygon();
  // Fewer than two corners give no outline to fit a view to, so only the ground is painted.
  if (boundary.size() < 2) {
    painter.fillRect(rect(), Theme::color(Theme::Role::Surface));
    return;
  }
  const ViewTransform view = _state.fit(size());
  const PartitionCanvasLayer::Scene drawing = scene(view);
  // The layer has to be updated before its image is read. It compares the scene with the one it
  // drew last, so a repaint caused by focus alone redraws nothing in it.
  _layer.update(drawing, size(), devicePixelRatioF());
  painter.drawImage(QPointF(0, 0), _layer.image());
  painter.setRenderHint(QPainter::Antialiasing);
  if (hasFocus()) {
    painter.setPen(QPen(Theme::brand(), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide straddles its path, so the rectangle is inset by 1 to stay whole: on a 600 wide
    // canvas the left side covers 0 to 2 and the right 598 to 600.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  QList<QLineF> canvasLines;
  canvasLines.reserve(drawing.lines.size());
  for (const PartitionCanvasLayer::Line& line : drawing.lines) canvasLines.append(line.at);

  // Later drawing covers earlier: touch points lie over the lines, corners over touch points, and
  // names over everything.
  for (const QPointF& touch : _state.collectAllTouchPoints()) drawDisc(painter, view.toCanvas(touch), 5, Layout::kTouchPoint);
  for (const QPointF& corner : boundary) drawDisc(painter, view.toCanvas(corner), 4, Layout::kCorner);

  QFont nameFont = font();
  // The pixel size and weight are fixed, so only the other traits, such as the family, follow the
  // widget's font.
  nameFont.setPixelSize(15);
  nameFont.setWeight(QFont::Bold);
  const qreal ratio = devicePixelRatioF();
  const QList<PartitionPointNames::Named> names = _state.getNamedPoints();
  // Pictures of names no longer shown go once they outnumber those shown.
  if (_names.size() > 2 * names.size() + 256) _names.clear();
  for (const PartitionPointNames::Named& named : names) {
    const QPointF p = view.toCanvas(named.point);
    const Name& label = name(named.name, nameFont);
    // The picture starts left of and above its text by label.origin, so subtracting that puts the
    // text's own corner at the offset position.
    painter.drawImage(onPixels(p + Layout::nameOffset(p, canvasLines) - label.origin, ratio), label.picture);
  }
}

void InteractiveBatwaraCanvas::drawDisc(QPainter& painter, const QPointF& centre, double radius, quint32 colour) {
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) return;
  const qreal ratio = devicePixelRatioF();
  // The colour fills the upper 32 bits, the radius in eighths starts at bit 8 and the ratio in
  // eighths takes the low byte. Radius 5 at ratio 2 gives 40 and 16. Radii that round to the same
  // eighth share one picture.
  const quint64 key = (quint64(colour) << 32) | quint64(std::lround(radius * 8)) << 8 | quint64(std::lround(ratio * 8) & 0xFF);
  auto found = _discs.find(key);
  if (found == _discs.end()) {
    if (_discs.size() > kMaxCached) _discs.clear();
    // The extra 2 leaves a pixel on each side for the soft edge: radius 5 gives a side of 12, or
    // 24 device pixels at ratio 2.
    const int side = int(std::ceil(2 * radius + 2));
    QImage picture(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(argb(colour));
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    p.end();
    found = _discs.insert(key, picture);
  }
  const double half = found->width() / ratio / 2;
  painter.drawImage(onPixels(centre - QPointF(half, half), ratio), *found);
}

const InteractiveBatwaraCanvas::Name& InteractiveBatwaraCanvas::name(const QString& text, const QFont& font) {
  auto found = _names.find(text);
  // The key is the text alone, so the ratio is checked here, and a picture made for another screen
  // is replaced by the insert below. A font change empties the cache in changeEvent.
  if (found != _names.end() && found->picture.devicePixelRatio() == devicePixelRatioF()) return *found;
  // The text's box: its advance by the line height; the disc round the box's centre.
  const QFontMetricsF metrics(font);
  const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
  const double radius = std::max(box.width(), box.height()) / 2.5;
  const QPointF centre(box.width() / 2, box.height() / 2);
  const QRectF discRect(centre - QPointF(radius + 1, radius + 1), QSizeF(2 * radius + 2, 2 * radius + 2));
  // The disc can be smaller than the text box, so the picture has to hold both. A 10 by 18 box
  // gives radius 7.2: the disc with its margin reaches 3.2 left of the text but stays inside its
  // height.
  const QRectF whole = discRect.united(QRectF(QPointF(0, 0), box));
  // Moves everything to coordinates of zero or more, in whole logical pixels; a left edge at -3.2
  // gives a shift of 4.
  const QPointF shift(std::ceil(-whole.left()), std::ceil(-whole.top()));
  const qreal ratio = devicePixelRatioF();
  Name entry;
  entry.origin = shift;
  entry.picture = QImage((whole.size() + QSizeF(2, 2)).toSize() * ratio, QImage::Format_ARGB32_Premultiplied);
  entry.picture.setDevicePixelRatio(ratio);
  entry.picture.fill(Qt::transparent);
  QPainter p(&entry.picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(shift);
  p.setBrush(argb(Layout::kNameDisc));
  p.setPen(QPen(argb(Layout::kNameRing), 0.8));
  p.drawEllipse(centre, radius, radius);
  p.setFont(font);
  p.setPen(argb(Layout::kNameText));
  p.drawText(QRectF(QPointF(0, 0), box), Qt::AlignCenter, text);
  p.end();
  // The reference points into the hash and holds only until the next insert or clear, so callers
  // must use it before asking for another name.
  return *_names.insert(text, entry);
}

void InteractiveBatwaraCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressed = true;
  // Starting from the press point makes the first pan step cover only the movement since the
  // press.
  _lastPan = event->position();
  _state.tapAt(event->position(), size());
  _state.beginDrag(event->position(), size());
  if (_state.panEnabled()) setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void InteractiveBatwaraCanvas::mouseMoveEvent(QMouseEvent* event) {
  // Moves with some other button held also arrive here; only a left press accepted above may drag
  // or pan.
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
  // A purely horizontal scroll has no vertical part and is left to the base class.
  if (notches == 0) return QWidget::wheelEvent(event);
  // The power makes steps add up: 120 gives 1.2, two steps of 60 give the same together, and -120
  // gives 1/1.2, which undoes it.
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
        // The gesture reports a relative change, so 0.05 becomes a factor of 1.05. A value of -1
        // or less would make the factor zero or negative and is dropped.
        if (std::isfinite(gesture->value()) && gesture->value() > -1) emit zoomStep(1 + gesture->value());
        return true;
      case Qt::EndNativeGesture:
        // The end is reported only if a beginning was, which keeps the pinchActive signals paired.
        if (_pinching) emit pinchActive(false);
        _pinching = false;
        return true;
      default:
        break;
    }
  }
  return QWidget::event(event);
}

void InteractiveBatwaraCanvas::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) _names.clear();  // drawn in the old font
  QWidget::changeEvent(event);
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

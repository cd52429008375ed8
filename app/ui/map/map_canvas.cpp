/*
 * Shows a plan with the plots drawn over it and turns mouse, wheel, pinch and keys into edits of
 * the shared measuring state. Points are kept in canvas coordinates; `_view` converts them to
 * screen pixels, where the grips, badge and pad are placed. A tap is first decided by MapTapRule
 * and then carried out by `apply`. Most edits end in `changed`, which drops the cached pictures,
 * places the controls, repaints and sends the signals. Drags keep the cached picture and redraw
 * only what moves, until their end calls `changed`.
 */
#include "ui/map/map_canvas.h"

#include <cmath>
#include <type_traits>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/map/map_canvas_layout.h"
#include "core/map/map_labels.h"
#include "core/map/plan_pyramid.h"
#include "ui/kit/theme.h"
#include "ui/map/map_arrow_pad.h"
#include "ui/map/map_delete_badge.h"
#include "ui/map/map_drag_handle.h"
#include "ui/map/side_length_dialog.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace Layout = MapCanvasLayout;

namespace {

// A wheel notch (120) zooms by 1.2; touchpads send smaller steps. The keys zoom by a notch.
constexpr double kWheelBase = 1.2;
constexpr double kWheelNotch = 120;
// The arrow pad's distance from the canvas's top and right edges.
constexpr int kPadInset = 10;
// The view counts as moving until it has rested this long.
constexpr int kSettleMs = 150;
// A pan moves the overlay's picture this far (screen pixels) before it is drawn again.
constexpr int kPanMargin = 384;
// Letters and labels reach this far (screen pixels) beyond their points.
constexpr double kOverlayReach = 120;
const QColor kGround = QColor::fromRgb(0xEE, 0xEE, 0xEE);

// Refuses NaN, infinite, zero and negative sizes. A default QSizeF, which is -1 by -1, fails too,
// so it can stand for "no size given".
bool usableSize(const QSizeF& size) {
  return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

}  // namespace

MapCanvas::MapCanvas(MapMeasureState& state, QWidget* parent) : QWidget(parent), _state(state) {
  setAccessibleName(QStringLiteral("Plan canvas"));
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not clear the background for this widget, so each paint has to cover its whole clip;
  // `paintPlan` does so by filling the ground colour first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);

  _vertexHandle = new MapDragHandle(this);
  _vertexHandle->setAccessibleName(QStringLiteral("Move selected vertex"));
  _vertexHandle->hide();
  connect(_vertexHandle, &MapDragHandle::dragStarted, this, [this] {
    // If no vertex is selected, no drag begins, and the moves and the end that follow do nothing.
    // Dragging a corner of a closed outline also ends drawing mode.
    if (const auto index = selectedWorkingIndex()) {
      if (_state.isClosed()) setDrawing(false);
      beginVertexDrag(*index);
    }
  });
  connect(_vertexHandle, &MapDragHandle::dragMoved, this, &MapCanvas::moveVertexBy);
  connect(_vertexHandle, &MapDragHandle::dragFinished, this, &MapCanvas::endVertexDrag);
  // A click on a grip gives the focus back to the canvas, so that the arrow keys and Delete go on
  // working.
  connect(_vertexHandle, &MapDragHandle::clicked, this, [this] { setFocus(Qt::OtherFocusReason); });

  _scaleHandle = new MapDragHandle(this);
  _scaleHandle->setAccessibleName(QStringLiteral("Move scale point"));
  _scaleHandle->hide();
  connect(_scaleHandle, &MapDragHandle::dragStarted, this, &MapCanvas::beginScaleDrag);
  connect(_scaleHandle, &MapDragHandle::dragMoved, this, &MapCanvas::moveScaleBy);
  connect(_scaleHandle, &MapDragHandle::dragFinished, this, &MapCanvas::endScaleDrag);
  connect(_scaleHandle, &MapDragHandle::clicked, this, [this] { setFocus(Qt::OtherFocusReason); });

  _deleteBadge = new MapDeleteBadge(this);
  _deleteBadge->setAccessibleName(QStringLiteral("Delete selected vertex"));
  _deleteBadge->setToolTip(_deleteBadge->accessibleName());
  _deleteBadge->hide();
  connect(_deleteBadge, &MapDeleteBadge::clicked, this, &MapCanvas::deleteSelectedVertex);

  // Each pan or zoom starts this timer anew. When it runs out, the repaint finds it inactive and
  // draws the plan in its resting quality.
  _settle.setSingleShot(true);
  _settle.setInterval(kSettleMs);
  connect(&_settle, &QTimer::timeout, this, qOverload<>(&QWidget::update));

  _pad = new MapArrowPad(this);
  _pad->hide();
  connect(_pad, &MapArrowPad::nudge, this, &MapCanvas::nudge);
}

MapCanvas::~MapCanvas() {
  // The dialog is shown on the overlay host rather than inside the canvas, so it is closed here.
  if (_dialog) _dialog->close();
}

// --- set-up ------------------------------------------------------------------------------------

void MapCanvas::setPlan(std::shared_ptr<const PlanPyramid> plan, const QSizeF& canvasSize) {
  _plan = std::move(plan);
  // Takes the first usable size: the given one, the widget's own, the plan's, then the size hint.
  // The widget's size counts only once it has really been set; before that it is just Qt's default
  // for a new widget.
  if (usableSize(canvasSize)) {
    _canvasSize = canvasSize;
  } else if (usableSize(size()) && testAttribute(Qt::WA_Resized)) {
    _canvasSize = size();
  } else if (_plan) {
    _canvasSize = _plan->size();
  } else {
    _canvasSize = QSizeF(sizeHint());
  }
  fitView();
}

PlanFit MapCanvas::planFit() const {
  return PlanFit(_plan ? QSizeF(_plan->size()) : QSizeF(), _canvasSize);
}

void MapCanvas::setModes(const MapModes& modes) {
  // Equal modes change nothing. `modesChanged` is not sent from here: it reports only changes that
  // the canvas makes by itself.
  if (_modes == modes) return;
  _modes = modes;
  dropLayers();
  placeControls();
  update();
}

void MapCanvas::setSideUnit(const std::optional<MeasuringUnitModel>& unit) {
  // Side labels are part of the cached pictures, so a new unit would not show up until those are
  // drawn again.
  _sideUnit = unit;
  dropLayers();
  update();
}

void MapCanvas::setAreaUnit(AreaUnitPtr areaUnit, std::function<double(double)> toUnit) {
  _areaUnit = std::move(areaUnit);
  _toAreaUnit = std::move(toUnit);
  dropLayers();
  update();
}

void MapCanvas::setOverlayHost(OverlayHost* overlays) { _overlays = overlays; }

// Shows the whole canvas. The view is fitted before the controls are placed, because their
// positions are worked out from it.
void MapCanvas::fitView() {
  dropLayers();
  _view.fit(_canvasSize, size());
  placeControls();
  update();
  emit viewChanged();
}

void MapCanvas::zoomBy(double factor, const QPointF& anchor) {
  // When the view reports no change, nothing is redrawn. Otherwise the cached pictures hold the
  // old scale and have to go.
  if (!_view.zoomBy(factor, anchor)) return;
  dropLayers();
  _settle.start();
  placeControls();
  update();
  emit viewChanged();
}

// For changes made to the state from outside: redraws everything without reporting an edit or a
// selection.
void MapCanvas::refresh() { changed(false, false); }

SideLengthDialog* MapCanvas::sideLengthDialog() const { return _dialog && _dialog->isOpen() ? _dialog.data() : nullptr; }

// --- edits -------------------------------------------------------------------------------------

void MapCanvas::changed(bool edit, bool selection) {
  // The common end of an edit. The pictures are dropped before the repaint is asked for, and the
  // signals come last, so listeners find the controls already in place.
  dropLayers();
  placeControls();
  update();
  if (edit) emit edited();
  if (selection) emit selectionChanged();
}

void MapCanvas::setDrawing(bool on) {
  // Sends `modesChanged` only for a real change and does not repaint; the callers see to that.
  if (_modes.drawing == on) return;
  _modes.drawing = on;
  emit modesChanged();
}

bool MapCanvas::undo() {
  if (!_state.undo()) return false;
  changed(true, true);
  return true;
}

bool MapCanvas::redo() {
  if (!_state.redo()) return false;
  changed(true, true);
  return true;
}

// Checks the selected index against the working points, so callers may use the result to index
// `points()` directly.
std::optional<int> MapCanvas::selectedWorkingIndex() const {
  const auto index = _state.selectedPointIndex();
  if (!index || *index < 0 || *index >= _state.points().size()) return std::nullopt;
  return index;
}

bool MapCanvas::nudge(const QPointF& delta) {
  if (!geometry::isFinite(delta)) return false;
  // An active scale handle takes precedence over a selected vertex. If that scale point has not
  // been placed, the nudge fails and does not fall back to the vertex.
  if (_modes.activeScaleHandle) {
    const bool isA = *_modes.activeScaleHandle;
    const auto point = isA ? _state.scalePointA() : _state.scalePointB();
    if (!point || !_state.moveScalePoint(isA, *point + delta)) return false;
    changed(true, false);
    return true;
  }
  const auto index = selectedWorkingIndex();
  // A nudge is a complete edit in itself. Drags instead pass false as the last argument for each
  // step and finish the move on release.
  if (!index || !_state.moveVertex(*index, _state.points()[*index] + delta)) return false;
  changed(true, false);
  return true;
}

bool MapCanvas::deleteSelectedVertex() {
  const auto index = selectedWorkingIndex();
  if (!index) return false;
  // With four corners one can go; with three the user gets a notice and the state stays as it is.
  if (_state.points().size() <= 3) {
    tell(QStringLiteral("A plot keeps at least three corners"));
    return false;
  }
  // With no plots yet, the points belong to an outline that is still being made, so drawing goes
  // on.
  if (_state.plots().isEmpty()) setDrawing(true);
  if (!_state.removeVertex(*index)) return false;
  changed(true, true);
  // The badge may have been clicked, so the focus returns to the canvas for further keys.
  setFocus();
  return true;
}

std::optional<SideLengthRule::Refusal> MapCanvas::applySideLength(const MapMeasureState::Measurement& side,
                                                                  SideLengthRule::Mode mode, double feet) {
  // A refusal is handed back to the caller and nothing is redrawn or reported. An empty result
  // means the new length was applied.
  if (const auto refusal = _state.setSideLength(side, mode, feet)) return refusal;
  changed(true, false);
  return std::nullopt;
}

bool MapCanvas::editSide(const MapMeasureState::Measurement& side) {
  using SideLengthRule::Refusal;
  // The side is measured again from its indices, because the plots may have changed since it was
  // handed over. After that it needs a scale and two distinct ends; the first condition that fails
  // is told to the user.
  const auto current = _state.measurement(side.plotIndex, side.pointIndex1);
  if (!current) return tell(SideLengthRule::message(Refusal::NoSuchSide)), false;
  if (!_state.scaleFactor()) return tell(SideLengthRule::message(Refusal::NoScale)), false;
  const auto& plot = _state.plots()[current->plotIndex];
  if (geometry::samePoint(plot[current->pointIndex1], plot[current->pointIndex2]))
    return tell(SideLengthRule::message(Refusal::CoincidentEnds)), false;
  // Sent before the overlay check, so a listener hears of the request even when no dialog can be
  // shown; the result is true in that case as well.
  emit sideLengthEditRequested(current->plotIndex, current->pointIndex1);
  if (!_overlays) return true;
  // There is one length dialog at a time: a second request closes the first.
  if (_dialog) _dialog->close();
  auto* dialog = new SideLengthDialog(*current);
  const QWidget* window = this->window();
  // A window of 1000 allows a dialog of 720; at 900 or less the limit is 420.
  dialog->setMaximumWidth(window && window->width() > 900 ? 720 : 420);
  _dialog = dialog;
  dialog->showOn(*_overlays, true);
  connect(dialog, &SideLengthDialog::applied, this, [this, dialog](SideLengthRule::Mode mode, double feet) {
    // A refused length keeps the dialog open with the reason in it, so the user can correct the
    // entry. Only success closes it.
    if (const auto refusal = applySideLength(dialog->side(), mode, feet))
      return dialog->showProblem(SideLengthRule::message(*refusal));
    dialog->close();
  });
  connect(dialog, &MapDialog::closed, this, [this] {
    // The focus comes back only while the canvas is visible.
    if (isVisible()) setFocus();
  });
  dialog->focusField();
  return true;
}

void MapCanvas::tell(const QString& text) {
  // The signal is sent in any case; the snack bar needs an overlay host.
  emit notice(text);
  if (_overlays) _overlays->showSnackBar(text);
}

// --- taps --------------------------------------------------------------------------------------

void MapCanvas::tap(const QPointF& screen) { apply(MapTapRule::decide(_state, _modes, _view, screen)); }

void MapCanvas::apply(const MapTapRule::Outcome& outcome) {
  using namespace MapTapRule;
  // Each outcome type has its own compile-time branch, and a type without one does nothing.
  // Branches return early where the state refuses the change, so no edit is reported that did not
  // happen.
  std::visit(
      [this](const auto& o) {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, EditSide>) {
          editSide(o.side);
        } else if constexpr (std::is_same_v<O, InsertVertex>) {
          if (!_state.insertVertex(o.plotIndex, o.index, o.point)) return;
          // A vertex made from a side's midpoint is also marked as the one being dragged.
          if (o.atMidpoint) _state.setDraggingPointIndex(o.index);
          changed(true, true);
        } else if constexpr (std::is_same_v<O, TogglePick>) {
          // Picking a plot counts as a selection, not as an edit.
          if (_state.togglePlotPick(o.plotIndex)) changed(false, true);
        } else if constexpr (std::is_same_v<O, ClosePlot>) {
          if (!_state.closePlot()) return;
          setDrawing(false);
          changed(true, true);
        } else if constexpr (std::is_same_v<O, AddPoint>) {
          if (_state.addWorkingPoint(o.point)) changed(true, true);
        } else if constexpr (std::is_same_v<O, ActivateScaleHandle>) {
          // The handle is switched before `modesChanged` goes out, so a listener reads the new
          // value. Switching alone is neither an edit nor a selection.
          _modes.activeScaleHandle = o.isA;
          emit modesChanged();
          changed(false, false);
        } else if constexpr (std::is_same_v<O, PlaceScalePoint>) {
          if (!_state.placeScalePoint(o.isA, o.point)) return;
          _modes.activeScaleHandle = o.isA;
          emit modesChanged();
          changed(true, false);
        } else if constexpr (std::is_same_v<O, SelectPlot>) {
          if (!_state.selectPlot(o.plotIndex, o.pointIndex)) return;
          setDrawing(false);
          changed(false, true);
        } else if constexpr (std::is_same_v<O, SelectWorkingPoint>) {
          _state.selectWorkingPoint(o.index);
          _state.setDraggingPointIndex(o.index);
          setDrawing(false);
          changed(false, true);
        } else if constexpr (std::is_same_v<O, ClearSelection>) {
          // The working points were only the selected plot's copy: they go with its selection, so
          // the plot is not drawn a second time as an open outline with doubled labels.
          const bool hadPlot = _state.selectedPlotIndex().has_value();
          // Whether a plot was selected had to be read before this call, which removes that
          // information.
          _state.clearSelection();
          if (hadPlot) _state.clearWorkingPoints();
          changed(false, true);
        }
      },
      outcome);
}

// --- drags -------------------------------------------------------------------------------------

void MapCanvas::beginVertexDrag(int index) {
  if (index < 0 || index >= _state.points().size()) return;
  // The start point is kept for the end of the drag, where the state needs it to tell whether the
  // vertex moved at all.
  _draggingIndex = index;
  _dragStart = _state.points()[index];
  _dragPosition = _dragStart;
  _state.setDraggingPointIndex(index);
  // The vertex moves in every plot that has a corner at its place, and in the working points.
  _moving = {PolygonPainter::kWorking};
  if (const auto plot = _state.selectedPlotIndex()) _moving.append(*plot);
  const auto& plots = _state.plots();
  for (int i = 0; i < plots.size(); ++i)
    for (const QPointF& p : plots[i])
      if (geometry::samePoint(p, _dragStart)) {
        // One matching corner is enough to make the plot a moving one.
        _moving.append(i);
        break;
      }
  // The next paint then builds a still picture that leaves out the shapes just listed in
  // `_moving`.
  dropLayers();
}

void MapCanvas::moveVertexBy(const QPointF& screenDelta) {
  // Written as a negated comparison so that a NaN zoom is refused too, before it is used as a
  // divisor.
  if (!_draggingIndex || !(zoom() > 0)) return;
  // A move of 10 screen pixels at zoom 2 is 5 on the canvas. The sum is kept here even when the
  // state refuses a step, so the vertex catches up with the pointer at the next one it accepts.
  _dragPosition += screenDelta / zoom();
  if (!_state.moveVertex(*_draggingIndex, _dragPosition, false)) return;
  // The cached picture is kept on purpose: it holds only what stands still, so a step costs no
  // more than drawing the moving shapes.
  placeControls();
  update();
}

void MapCanvas::endVertexDrag() {
  if (!_draggingIndex) return;
  const int index = *_draggingIndex;
  // The drag is over before `changed` runs, so the paint that follows draws the full scene again.
  _draggingIndex.reset();
  _moving.clear();
  // Reports whether the vertex really moved; a press and release on the spot sends no `edited`.
  const bool moved = _state.finishVertexDrag(index, _dragStart);
  _state.setDraggingPointIndex(std::nullopt);
  changed(moved, false);
}

void MapCanvas::beginScaleDrag() {
  // Needs an active handle whose point has been placed; without either, the drag's later steps do
  // nothing.
  if (!_modes.activeScaleHandle) return;
  const bool isA = *_modes.activeScaleHandle;
  const auto point = isA ? _state.scalePointA() : _state.scalePointB();
  if (!point) return;
  _draggingScale = isA;
  _scaleDragStart = *point;
  _scaleDragPosition = *point;
  // Only the scale line moves, so all plots go into the still picture.
  _moving = {PolygonPainter::kScaleLine};
  dropLayers();
}

void MapCanvas::moveScaleBy(const QPointF& screenDelta) {
  if (!_draggingScale || !(zoom() > 0)) return;
  // Works as for a vertex: the screen distance is divided by the zoom and summed apart from the
  // state.
  _scaleDragPosition += screenDelta / zoom();
  if (!_state.moveScalePoint(*_draggingScale, _scaleDragPosition, false)) return;
  placeControls();
  update();
}

void MapCanvas::endScaleDrag() {
  if (!_draggingScale) return;
  const bool isA = *_draggingScale;
  _draggingScale.reset();
  _moving.clear();
  changed(_state.finishScaleDrag(isA, _scaleDragStart), false);
}

std::optional<int> MapCanvas::grabbedVertex(const QPointF& screen) const {
  // A vertex can be grabbed directly only when the outline is closed and one of its vertices is
  // already selected. Otherwise the press is left to panning and tapping.
  if (!selectedWorkingIndex() || !_state.isClosed()) return std::nullopt;
  const auto& points = _state.points();
  for (int i = 0; i < points.size(); ++i)
    if (Layout::grabBox(toScreen(points[i])).contains(screen)) return i;
  return std::nullopt;
}

// --- controls ----------------------------------------------------------------------------------

void MapCanvas::placeControls() {
  // The controls are child widgets with screen positions, so this has to run after every change of
  // the view, the selection, the points or the modes.
  const auto index = selectedWorkingIndex();
  if (index) {
    const QPointF v = toScreen(_state.points()[*index]);
    const QString letter = MapLabels::vertexLetter(*index);
    _vertexHandle->move(Layout::moveHandleRect(v).topLeft().toPoint());
    _vertexHandle->setAccessibleName(QStringLiteral("Move vertex ") + letter);
    _deleteBadge->move(Layout::deleteBadgeRect(v).topLeft().toPoint());
    _deleteBadge->setAccessibleName(QStringLiteral("Delete vertex ") + letter);
    _deleteBadge->setToolTip(_deleteBadge->accessibleName());
    setAccessibleDescription(QStringLiteral("Vertex ") + letter + QStringLiteral(" selected"));
  } else {
    // With no vertex selected, the description names the plot, counted from 1: index 0 is read out
    // as "Plot 1".
    setAccessibleDescription(_state.selectedPlotIndex()
                                 ? QStringLiteral("Plot ") + QString::number(*_state.selectedPlotIndex() + 1) +
                                       QStringLiteral(" selected")
                                 : QString());
  }
  // A grip that is being dragged stays, so the drag is not cut short.
  _vertexHandle->setVisible(index.has_value() || _vertexHandle->isDragging());
  _deleteBadge->setVisible(index && _modes.editing);

  // Scale points can be moved while there is no scale yet, or while one of the two scale modes is
  // on.
  const bool scaleOpen = !_state.scaleFactor() || _modes.scalePicking || _modes.scaling;
  std::optional<QPointF> scalePoint;
  if (scaleOpen && _modes.activeScaleHandle)
    scalePoint = *_modes.activeScaleHandle ? _state.scalePointA() : _state.scalePointB();
  if (scalePoint) {
    _scaleHandle->move(Layout::moveHandleRect(toScreen(*scalePoint)).topLeft().toPoint());
    _scaleHandle->setAccessibleName(*_modes.activeScaleHandle ? QStringLiteral("Move scale point A")
                                                              : QStringLiteral("Move scale point B"));
  }
  _scaleHandle->setVisible(scalePoint.has_value() || _scaleHandle->isDragging());

  const bool padShown = _modes.editing && index.has_value();
  if (padShown) {
    // The pad gets its final size before its width is used. On a canvas 800 wide, a pad of 95
    // lands at x = 800 - 95 - 10 = 695.
    _pad->adjustSize();
    _pad->move(width() - _pad->width() - kPadInset, kPadInset);
    _pad->raise();
  }
  _pad->setVisible(padShown);
}

// --- painting ----------------------------------------------------------------------------------

void MapCanvas::dropLayers() {
  // A null image means "draw again": the next paint that needs the picture rebuilds it.
  _stillLayer = QImage();
  _panOverlay = QImage();
}

void MapCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // There are three ways to paint. A pan shifts a ready overlay picture, a drag draws moving
  // shapes over a still picture, and in all other cases the whole scene is drawn directly.
  if (_moving.isEmpty() && _panning) return paintPanFrame(painter, event->rect());
  if (_moving.isEmpty()) return paintScene(painter, event->rect(), PolygonPainter::Layer::All);
  const double ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // This covers a dropped picture, a new widget size and a move to a screen with another pixel
  // ratio.
  if (_stillLayer.size() != pixels) {
    _stillLayer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _stillLayer.setDevicePixelRatio(ratio);
    QPainter still(&_stillLayer);
    paintScene(still, rect(), PolygonPainter::Layer::Still);
  }
  // The target is in widget coordinates, the source in the picture's own pixels. At ratio 2, a
  // clip at (10, 20) of 100 by 50 reads from (20, 40) with 200 by 100.
  painter.drawImage(event->rect(), _stillLayer, QRectF(QRectF(event->rect()).topLeft() * ratio,
                                                        QSizeF(event->rect().size()) * ratio));
  paintScene(painter, event->rect(), PolygonPainter::Layer::Moving);
}

// A pan moves everything alike: the overlay is drawn once into a picture reaching a margin beyond
// the widget and then only moved along with the plan, until the pan leaves that margin.
void MapCanvas::paintPanFrame(QPainter& painter, const QRectF& clip) {
  const double ratio = devicePixelRatioF();
  const QPointF offset = _view.offset();
  // How far the plan has moved since the overlay picture was drawn.
  QPointF shift = offset - _panOverlayOffset;
  if (_panOverlay.isNull() || std::abs(shift.x()) > kPanMargin || std::abs(shift.y()) > kPanMargin) {
    const QRectF area = QRectF(rect()).adjusted(-kPanMargin, -kPanMargin, kPanMargin, kPanMargin);
    _panOverlay = QImage((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    _panOverlay.setDevicePixelRatio(ratio);
    _panOverlay.fill(Qt::transparent);
    QPainter overlay(&_panOverlay);
    // Moves the drawing by the margin, so the widget's corner (0, 0) lands at (384, 384) in the
    // picture.
    overlay.translate(-area.topLeft());
    paintOverlay(overlay, area, PolygonPainter::Layer::All);
    _panOverlayOffset = offset;
    shift = QPointF();
  }
  paintPlan(painter, clip);
  // If the picture was drawn at offset (100, 0) and the view is now at (140, 0), it goes to (-344,
  // -384): the margin to the left and above, plus a shift of 40. The plan beneath is painted
  // afresh in each frame.
  painter.drawImage(QPointF(-kPanMargin, -kPanMargin) + shift, _panOverlay);
}

void MapCanvas::paintPlan(QPainter& painter, const QRectF& clip) {
  painter.fillRect(clip, kGround);
  // Without a plan or a usable canvas size, only the ground colour is shown.
  if (!_plan || !usableSize(_canvasSize)) return;
  const PlanFit fit = planFit();
  const QPointF planOrigin = toScreen(fit.toCanvas(QPointF(0, 0)));
  // Plan pixels go to the canvas by the fit and on to the screen by the zoom, so a fit of 0.5 at
  // zoom 4 draws the plan at twice its size. The origin is taken through the same two steps, which
  // keeps the plan and the points aligned.
  const double s = fit.scale() * zoom();
  _plan->paint(painter, QTransform(s, 0, 0, s, planOrigin.x(), planOrigin.y()), clip,
               _settle.isActive() ? PlanPyramid::Quality::Moving : PlanPyramid::Quality::AtRest);
}

void MapCanvas::paintScene(QPainter& painter, const QRectF& clip, PolygonPainter::Layer layer) {
  // The moving layer is drawn over a still picture that already contains the plan; painting the
  // plan again would cover it.
  if (layer != PolygonPainter::Layer::Moving) paintPlan(painter, clip);
  // The full widget area is passed instead of the clip, since a label may reach into the clip from
  // a point outside it.
  paintOverlay(painter, rect(), layer);
}

void MapCanvas::paintOverlay(QPainter& painter, const QRectF& area, PolygonPainter::Layer layer) {
  // The reach is given in screen pixels, so it is divided by the zoom: 120 pixels at zoom 2 are 60
  // on the canvas. Shapes just outside the area are thus kept when their labels reach into it.
  const double reach = kOverlayReach / zoom();
  const QRectF visible =
      QRectF(toCanvas(area.topLeft()), toCanvas(area.bottomRight())).normalized().adjusted(-reach, -reach, reach, reach);
  PolygonPainter::Input input;
  // The input only points to the state's lists, so it must not be kept beyond this call.
  input.plots = &_state.plots();
  input.currentPoints = &_state.points();
  input.isClosed = _state.isClosed();
  input.scaleFactor = _state.scaleFactor();
  input.scalePointA = _state.scalePointA();
  input.scalePointB = _state.scalePointB();
  // The same condition as in `placeControls`, so the scale line and its grip agree on when scaling
  // is open.
  input.scalingMode = !_state.scaleFactor() || _modes.scaling || _modes.scalePicking;
  input.editMode = _modes.editing;
  input.sideUnit = _sideUnit;
  input.selectedPlotIndex = _state.selectedPlotIndex();
  input.selectedPlotIndices = _state.selectedPlotIndices();
  input.showMidpoints = _modes.editing;
  input.layer = layer;
  input.moving = _moving;
  _painter.paint(painter, input, _view, visible);

  // One area label per plot, only with a scale.
  const auto scale = _state.scaleFactor();
  if (!scale) return;
  // A label is centred on a point that may lie outside the area, so the test allows more room
  // sideways than up and down.
  const QRectF shown = area.adjusted(-200, -60, 200, 60);
  const QList<MapMeasureState::Plot>& plots = _state.plots();
  for (int i = 0; i < plots.size(); ++i) {
    // Leaves out the plots that belong to the other layer; during a drag their labels would
    // otherwise be drawn twice.
    if (!input.paints(i)) continue;
    const auto anchor = Layout::areaAnchor(plots[i], zoom());
    if (!anchor) continue;
    const QPointF at = toScreen(*anchor);
    if (!geometry::isFinite(at) || !shown.contains(at)) continue;
    const auto label = MapLabels::areaLabel(geometry::polygonArea(plots[i]), scale, _areaUnit, _toAreaUnit);
    if (label) _painter.paintAreaLabel(painter, at, label->value + QLatin1Char(' ') + label->unit);
  }
}

void MapCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  dropLayers();
  // The view is adjusted from the old size to the new one, and only then are the controls placed,
  // since they depend on the view and on the widget's width.
  _view.refit(_canvasSize, event->oldSize(), event->size());
  placeControls();
  emit viewChanged();
}

// --- input -------------------------------------------------------------------------------------

void MapCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
    return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) {
    // A press on a corner that can be grabbed selects it and starts the drag at once, without
    // waiting for a drag distance. `_pressed` stays false, so the release is not taken for a tap.
    if (const auto grabbed = grabbedVertex(event->position())) {
      _state.selectWorkingPoint(*grabbed);
      beginVertexDrag(*grabbed);
      _lastAt = event->position();
      changed(false, true);
      event->accept();
      return;
    }
  }
  _pressed = true;
  // The middle button pans from the first move. The left button stays undecided until the pointer
  // has gone far enough to rule out a tap.
  _panning = event->button() == Qt::MiddleButton;
  _pressAt = event->position();
  _lastAt = event->position();
  event->accept();
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (_draggingIndex) {
    moveVertexBy(event->position() - _lastAt);
    _lastAt = event->position();
    return event->accept();
  }
  if (!_pressed) return QWidget::mouseMoveEvent(event);
  // Measured from where the press began, not from the last move, so a slow drag gets there as
  // well. With a drag distance of 10, a move of (6, 5) adds up to 11 and starts the pan.
  if (!_panning && (event->position() - _pressAt).manhattanLength() >= QApplication::startDragDistance()) {
    _panning = true;
    setCursor(Qt::ClosedHandCursor);
  }
  if (_panning) {
    // `_lastAt` is still the press position at the first step, so the pan also covers the distance
    // spent on the threshold. Afterwards it follows the pointer even when the view does not move.
    if (_view.panBy(event->position() - _lastAt, size())) {
      _settle.start();
      placeControls();
      update();
      emit viewChanged();
    }
    _lastAt = event->position();
  }
  event->accept();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a vertex drag.
  if (_draggingIndex && event->button() == Qt::LeftButton) {
    endVertexDrag();
    return event->accept();
  }
  if (!_pressed) return QWidget::mouseReleaseEvent(event);
  _pressed = false;
  // Remembered before the flag is cleared, because it decides between ending a pan and making a
  // tap.
  const bool wasPanning = _panning;
  _panning = false;
  // The pan picture is large, so it is released as soon as the pan ends; the next paint takes the
  // ordinary way.
  _panOverlay = QImage();
  if (wasPanning) update();
  unsetCursor();
  if (!wasPanning && event->button() == Qt::LeftButton) tap(event->position());
  event->accept();
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
  // One notch of 120 gives a factor of 1.2, two give 1.44, and one backwards gives about 0.83. A
  // purely sideways turn gives 0 and is left to the base class.
  const double notches = event->angleDelta().y() / kWheelNotch;
  if (notches == 0) return QWidget::wheelEvent(event);
  zoomBy(std::pow(kWheelBase, notches), event->position());
  event->accept();
}

bool MapCanvas::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // The value is the relative change, so 0.1 zooms by 1.1. A value of -1 or less would make
      // the factor zero or negative and is dropped.
      if (std::isfinite(gesture->value()) && gesture->value() > -1) zoomBy(1 + gesture->value(), gesture->position());
      return true;
    }
    if (gesture->gestureType() == Qt::BeginNativeGesture || gesture->gestureType() == Qt::EndNativeGesture) return true;
  }
  return QWidget::event(event);
}

void MapCanvas::selectNeighbourVertex(int step) {
  const auto& plots = _state.plots();
  const auto plot = _state.selectedPlotIndex();
  const auto index = selectedWorkingIndex();
  if (plot && *plot < plots.size()) {
    // Through every vertex of every plot in turn.
    int p = *plot;
    // With a vertex selected, one step on from it. Without one, the walk begins at the plot's
    // first or last corner, depending on the direction.
    int i = index ? *index + step : (step > 0 ? 0 : static_cast<int>(plots[p].size()) - 1);
    if (i < 0 || i >= plots[p].size()) {
      // The plot count is added before the remainder is taken, so it cannot turn negative: with 3
      // plots, going back from plot 0 gives (0 - 1 + 3) % 3 = 2. The walk then enters that plot at
      // its near end.
      p = (p + (step > 0 ? 1 : -1) + static_cast<int>(plots.size())) % static_cast<int>(plots.size());
      i = step > 0 ? 0 : static_cast<int>(plots[p].size()) - 1;
    }
    _state.selectPlot(p, i);
  } else if (!_state.points().isEmpty()) {
    const int n = static_cast<int>(_state.points().size());
    // The remainder is taken twice because C++ gives a negative one for a negative number: with 4
    // points, one step back from 0 gives -1, then 3.
    _state.selectWorkingPoint(index ? ((*index + step) % n + n) % n : (step > 0 ? 0 : n - 1));
  } else if (!plots.isEmpty()) {
    // With nothing selected and no working points, the walk starts at the first corner of the
    // first plot or the last corner of the last.
    const int p = step > 0 ? 0 : static_cast<int>(plots.size()) - 1;
    _state.selectPlot(p, step > 0 ? 0 : static_cast<int>(plots[p].size()) - 1);
  } else {
    return;
  }
  // Selecting a plot ends drawing mode, while walking through the points of an unfinished outline
  // leaves it on.
  if (_state.selectedPlotIndex()) setDrawing(false);
  changed(false, true);
}

void MapCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) return void(undo());
  // Ctrl+Y is tested separately because the platform's own redo shortcut can be a different one.
  if (event->matches(QKeySequence::Redo) ||
      (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier))
    return void(redo());
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
      using Layout::Direction;
      const Direction d = event->key() == Qt::Key_Up     ? Direction::Up
                          : event->key() == Qt::Key_Down ? Direction::Down
                          : event->key() == Qt::Key_Left ? Direction::Left
                                                         : Direction::Right;
      // Uses the step from the pad's field even while the pad is hidden, so keys and buttons move
      // by the same distance.
      nudge(Layout::unit(d) * _pad->currentStep());
      return;
    }
    case Qt::Key_PageDown:
      return selectNeighbourVertex(1);
    case Qt::Key_PageUp:
      return selectNeighbourVertex(-1);
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Outside edit mode these keys are taken but delete nothing.
      if (_modes.editing) deleteSelectedVertex();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const auto plot = _state.selectedPlotIndex();
      const auto index = selectedWorkingIndex();
      // Outside edit mode, Enter opens the length of the side that starts at the selected vertex
      // of the selected plot.
      if (plot && index && !_modes.editing)
        if (const auto side = _state.measurement(*plot, *index)) editSide(*side);
      return;
    }
    case Qt::Key_Escape:
      // With nothing to clear, Escape is ignored and so passes on to the parent widget. Otherwise
      // it takes the same way as a tap that clears the selection.
      if (!_state.selectedPlotIndex() && !selectedWorkingIndex()) return event->ignore();
      return apply(MapTapRule::ClearSelection{});
    // Plus and equals often share a key, so zooming in works with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return zoomBy(kWheelBase, centre);
    case Qt::Key_Minus:
      // The reciprocal of the step above, so one press of each key cancels out as long as the view
      // accepts both.
      return zoomBy(1 / kWheelBase, centre);
    case Qt::Key_0:
      return fitView();
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace zemlora

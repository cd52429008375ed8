/*
 * Turns pointer, keyboard and button input into edits of a list of cut lines, and keeps the
 * resulting pieces, undo history and warning timers in step. An edit that moves, adds or removes a
 * line first stores a snapshot, then changes _cutLines, recomputes pieces and areas, and only then
 * emits changed(), so listeners read the new areas. A drag spreads this over three calls:
 * beginDrag() stores the snapshot, dragTo() moves the end and endDrag() releases it. Two timers
 * serve incomplete lines: one ends a flash, the other repeats the warning until
 * findInvalidLineIndex() finds nothing.
 */
#include "core/partition/interactive_batwara_canvas_state.h"

#include <algorithm>
#include <cmath>

#include "core/partition/batwara_project.h"
#include "core/partition/polygon_splitter.h"

namespace zemlora {

namespace {

double perimeter(const geometry::Polygon& polygon) {
  if (polygon.size() < 2) return 0;
  double sum = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) sum += geometry::distance(polygon[i], polygon[(i + 1) % polygon.size()]);
  return sum;
}

// The left-hand normal of a→b, `d` long; (20, 0) for a line without length.
QPointF perpendicularOffset(const QPointF& a, const QPointF& b, double d) {
  const QPointF v = b - a;
  const double length = std::hypot(v.x(), v.y());
  // The negated test also catches a NaN length, which a plain less-than would let through to the
  // division.
  if (!(length >= 1e-6)) return QPointF(20.0, 0.0);
  // From (0, 0) to (0, 10) with d = 5 this gives (-5, 0).
  return QPointF(-v.y() / length * d, v.x() / length * d);
}

}  // namespace

InteractiveBatwaraCanvasState::InteractiveBatwaraCanvasState(geometry::Polygon polygon, QObject* parent)
    : QObject(parent), _polygon(std::move(polygon)), _bounds(geometry::finiteBounds(_polygon)) {
  _flashTimer.setSingleShot(true);
  _flashTimer.setInterval(kFlashMs);
  connect(&_flashTimer, &QTimer::timeout, this, [this] {
    _showInvalidFlash = false;
    emit updated();
  });
  // Not single-shot, so it keeps firing; while the view is hidden it runs on silently, and once
  // shown it stops itself when every line is complete.
  _watchdog.setInterval(kWatchdogMs);
  connect(&_watchdog, &QTimer::timeout, this, [this] {
    if (!_shown) return;
    if (canAddNewCutLine())
      _watchdog.stop();
    else
      triggerInvalidLineWarning();
  });
  _cutLines.append(startLine());
}

InteractiveBatwaraCanvasState::~InteractiveBatwaraCanvasState() = default;

// The box's top() is its smallest y, so with y up p1 lands above the boundary and p2 below it: for
// y from 0 to 100, p1 is at 105 and p2 at -5.
CutLine InteractiveBatwaraCanvasState::startLine() const {
  if (!_bounds) return CutLine{};
  const double h = _bounds->height();
  const double x = _bounds->center().x();
  return CutLine{{x, _bounds->top() + kStartLineOverhang * h}, {x, _bounds->bottom() - kStartLineOverhang * h}, false};
}

CutLine* InteractiveBatwaraCanvasState::selectedLine() {
  if (_selectedLineIndex < 0 || _selectedLineIndex >= _cutLines.size()) return nullptr;
  return &_cutLines[_selectedLineIndex];
}

// Call before changing the lines. A new edit makes the redo steps meaningless, so they go.
void InteractiveBatwaraCanvasState::saveSnapshot() {
  _undoStack.append(Snapshot{_cutLines, _selectedLineIndex});
  _redoStack.clear();
}

void InteractiveBatwaraCanvasState::restore(const Snapshot& snapshot) {
  _cutLines = snapshot.lines;  // copies: later moves never reach the stored step
  // An empty list is handled apart because std::clamp needs an upper limit that is not below the
  // lower one.
  _selectedLineIndex = _cutLines.isEmpty() ? 0 : std::clamp(snapshot.selectedLineIndex, 0, int(_cutLines.size()) - 1);
}

void InteractiveBatwaraCanvasState::recalculateAreas() {
  _pieces = PolygonSplitter::measurablePieces(PolygonSplitter::splitByLines(_polygon, _cutLines));
  _areas.clear();
  _areas.reserve(_pieces.size());
  for (const geometry::Polygon& piece : _pieces) _areas.append(PolygonSplitter::polygonArea(piece));
  emit areasChanged(_areas);
}

// Emits no changed(), since the lines are the project's own and need no saving. A project without
// lines leaves index 0 pointing at nothing, which selectedLine() answers with null.
void InteractiveBatwaraCanvasState::loadFromProject(const BatwaraProject& project) {
  _cutLines.clear();
  for (const CutLine& line : project.cutLines) _cutLines.append(line.clone());
  _selectedLineIndex = 0;
  recalculateAreas();
  emit updated();
}

void InteractiveBatwaraCanvasState::nudgeSelectedPoint(const QPointF& step) {
  CutLine* line = selectedLine();
  if (!_activeHandle || !line || line->locked || !geometry::isFinite(step)) return;
  saveSnapshot();
  // The snapshot now shares its storage with _cutLines, so writing through the old pointer would
  // alter the undo step too; this call detaches the list and gives a pointer into the new copy.
  line = selectedLine();
  QPointF& point = end(*line, *_activeHandle);
  point = clampToBounds(point + step);
  recalculateAreas();
  emit changed();
  afterAnyMove();
  emit updated();
}

void InteractiveBatwaraCanvasState::toggleLockSelectedLine() {
  if (!selectedLine()) return;
  saveSnapshot();
  selectedLine()->locked = !selectedLine()->locked;
  emit changed();
  emit updated();
}

bool InteractiveBatwaraCanvasState::isSelectedLineLocked() const {
  if (_selectedLineIndex < 0 || _selectedLineIndex >= _cutLines.size()) return false;
  return _cutLines[_selectedLineIndex].locked;
}

void InteractiveBatwaraCanvasState::undo() {
  if (_undoStack.isEmpty()) return;
  // Pushed directly, because saveSnapshot() would clear the redo stack this step has to land on.
  _redoStack.append(Snapshot{_cutLines, _selectedLineIndex});
  restore(_undoStack.takeLast());
  recalculateAreas();
  emit changed();
  emit updated();
}

void InteractiveBatwaraCanvasState::redo() {
  if (_redoStack.isEmpty()) return;
  _undoStack.append(Snapshot{_cutLines, _selectedLineIndex});
  restore(_redoStack.takeLast());
  recalculateAreas();
  emit changed();
  emit updated();
}

void InteractiveBatwaraCanvasState::tryAddCutLine() {
  if (canAddNewCutLine())
    addCutLine();
  else
    triggerInvalidLineWarning();
}

void InteractiveBatwaraCanvasState::addCutLine() {
  saveSnapshot();
  if (_cutLines.isEmpty()) {
    _cutLines.append(startLine());
  } else {
    double around = perimeter(_polygon);
    // std::clamp passes NaN through, so an unusable perimeter is turned into 0 and ends up at the
    // 5 ft minimum.
    if (std::isnan(around)) around = 0;
    // A perimeter of 400 ft gives 20 ft; 60 ft gives 3, raised to 5; 20000 ft gives 1000, cut to
    // 500.
    const double d = std::clamp(around * kNewLineOffsetShare, kNewLineOffsetMin, kNewLineOffsetMax);
    const CutLine& last = _cutLines.last();
    const QPointF offset = perpendicularOffset(last.p1, last.p2, d);
    _cutLines.append(CutLine{last.p1 + offset, last.p2 + offset, false});
  }
  _selectedLineIndex = int(_cutLines.size()) - 1;
  recalculateAreas();
  emit changed();
  emit updated();
}

void InteractiveBatwaraCanvasState::removeCutLine() {
  if (_cutLines.size() < 2) return;
  saveSnapshot();
  _cutLines.removeAt(_selectedLineIndex);
  // The line before the removed one is selected; when the first goes, index 0 now means its
  // successor.
  _selectedLineIndex = std::max(_selectedLineIndex - 1, 0);
  recalculateAreas();
  emit changed();
  emit updated();
}

bool InteractiveBatwaraCanvasState::canAddNewCutLine() const { return !findInvalidLineIndex().has_value(); }

// Gives the first failing index in list order; an empty list has none, so a line may then be
// added.
std::optional<int> InteractiveBatwaraCanvasState::findInvalidLineIndex() const {
  for (qsizetype i = 0; i < _cutLines.size(); ++i) {
    const CutLine& line = _cutLines[i];
    // &line is the address of the element inside _cutLines, not of a copy, so it can identify the
    // line within the list passed along.
    if (!PolygonSplitter::lineHasAtLeastTwoTouches(_cutLines, line.p1, line.p2, _polygon, &line)) return int(i);
  }
  return std::nullopt;
}

ViewTransform InteractiveBatwaraCanvasState::fit(const QSizeF& size) const {
  return ViewTransform::fit(_bounds.value_or(QRectF()), size, kFitFill);
}

QList<PartitionPointNames::Named> InteractiveBatwaraCanvasState::getNamedPoints() const {
  return PartitionPointNames::build(_polygon, _cutLines);
}

QList<QPointF> InteractiveBatwaraCanvasState::collectAllTouchPoints() const {
  return PartitionPointNames::touchPoints(_polygon, _cutLines);
}

QList<geometry::Polygon> InteractiveBatwaraCanvasState::getAllSplitPlots() const {
  return PolygonSplitter::splitByLines(_polygon, _cutLines);
}

void InteractiveBatwaraCanvasState::startInvalidWatchdog() { _watchdog.start(); }

void InteractiveBatwaraCanvasState::triggerInvalidLineWarning() {
  if (_validationSuspended || !_shown) return;
  const std::optional<int> invalid = findInvalidLineIndex();
  if (!invalid) return;
  // The index outlives the flash; only afterAnyMove() clears it. Starting a running timer restarts
  // it, so a repeated warning gets its full 2 s.
  _invalidLineIndex = invalid;
  _showInvalidFlash = true;
  _flashTimer.start();
  emit message(QString::fromLatin1(kIncompleteWarning), kFlashMs);
  emit updated();
}

// Starting the watchdog again resets its 7 s, so a run of nudges delays the next warning.
void InteractiveBatwaraCanvasState::afterAnyMove() {
  if (canAddNewCutLine()) {
    _watchdog.stop();
    _flashTimer.stop();
    _invalidLineIndex.reset();
    _showInvalidFlash = false;
  } else {
    startInvalidWatchdog();
  }
}

QRectF InteractiveBatwaraCanvasState::movementBounds() const {
  if (!_bounds) return QRectF();
  const double dx = kBoundsMargin * _bounds->width();
  const double dy = kBoundsMargin * _bounds->height();
  return _bounds->adjusted(-dx, -dy, dx, dy);
}

QPointF InteractiveBatwaraCanvasState::clampToBounds(const QPointF& world) const {
  const QRectF box = movementBounds();
  return QPointF(std::clamp(world.x(), box.left(), box.right()), std::clamp(world.y(), box.top(), box.bottom()));
}

// Touch points and line ends are tested independently, so one tap can do both; in each loop the
// first hit in list order wins.
void InteractiveBatwaraCanvasState::tapAt(const QPointF& canvas, const QSizeF& size) {
  const ViewTransform view = fit(size);
  for (const QPointF& touch : collectAllTouchPoints()) {
    if (geometry::distance(view.toCanvas(touch), canvas) >= kTouchHitPx) continue;
    if (_highlightedTouchPoint && geometry::distance(*_highlightedTouchPoint, touch) <= kSameTouchFeet)
      _highlightedTouchPoint.reset();
    else
      _highlightedTouchPoint = touch;
    emit updated();
    emit selectionChanged();
    break;
  }
  for (qsizetype i = 0; i < _cutLines.size(); ++i) {
    for (const DragHandle handle : {DragHandle::P1, DragHandle::P2}) {
      if (geometry::distance(view.toCanvas(end(_cutLines[i], handle)), canvas) >= kEndHitPx) continue;
      _selectedLineIndex = int(i);
      _activeHandle = handle;
      _dragHandle.reset();
      emit updated();
      emit selectionChanged();
      return;
    }
  }
}

void InteractiveBatwaraCanvasState::selectEnd(int index, DragHandle handle) {
  if (index < 0 || index >= _cutLines.size()) return;
  _selectedLineIndex = index;
  _activeHandle = handle;
  _dragHandle.reset();
  emit updated();
  emit selectionChanged();
}

bool InteractiveBatwaraCanvasState::selectNextEnd(bool forward) {
  const int ends = int(_cutLines.size()) * 2;
  if (ends == 0) return false;
  int at;
  if (_selectedLineIndex < 0 || _selectedLineIndex >= _cutLines.size()) {
    at = forward ? 0 : ends - 1;
  } else if (!_activeHandle) {
    at = _selectedLineIndex * 2 + (forward ? 0 : 1);  // an end of the selected line (a new one)
  } else {
    at = _selectedLineIndex * 2 + (*_activeHandle == DragHandle::P2 ? 1 : 0) + (forward ? 1 : -1);
    if (at < 0 || at >= ends) return false;
  }
  selectEnd(at / 2, at % 2 == 0 ? DragHandle::P1 : DragHandle::P2);
  return true;
}

void InteractiveBatwaraCanvasState::beginDrag(const QPointF& canvas, const QSizeF& size) {
  if (_panEnabled) return;
  // One snapshot covers the whole drag, since dragTo() stores none.
  saveSnapshot();
  const ViewTransform view = fit(size);
  for (qsizetype i = 0; i < _cutLines.size(); ++i) {
    if (_cutLines[i].locked) continue;
    for (const DragHandle handle : {DragHandle::P1, DragHandle::P2}) {
      if (geometry::distance(view.toCanvas(end(_cutLines[i], handle)), canvas) >= kEndHitPx) continue;
      _selectedLineIndex = int(i);
      _dragHandle = handle;
      _activeHandle = handle;
      emit selectionChanged();
      emit updated();
      return;
    }
  }
}

void InteractiveBatwaraCanvasState::dragTo(const QPointF& canvas, const QSizeF& size) {
  CutLine* line = selectedLine();
  if (!_dragHandle || !line || line->locked) return;
  const QPointF world = fit(size).toWorld(canvas);
  if (!geometry::isFinite(world)) return;
  end(*line, *_dragHandle) = clampToBounds(world);
  recalculateAreas();
  emit changed();
  emit updated();
}

void InteractiveBatwaraCanvasState::endDrag() {
  _dragHandle.reset();
  // Only starts the watchdog; a running one is stopped by its own next check once the lines are
  // complete.
  if (!canAddNewCutLine()) startInvalidWatchdog();
}

}  // namespace zemlora

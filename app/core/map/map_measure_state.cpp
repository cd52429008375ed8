/*
 * Holds the plots, the working drawing and the scale, and records edits so that they can be
 * undone. An edit checks its input, changes the lists, then pushes an action with the values
 * needed to run it either way; undo and redo move actions between two stacks and run them through
 * apply. While a plot is selected, _points is a copy of it, so a vertex edit has to reach both
 * lists. Plots share corners by position, not by a link: samePoint decides which vertices move
 * together.
 */
#include "core/map/map_measure_state.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/map/scale_rule.h"

namespace zemlora {

using geometry::isFinite;
using geometry::samePoint;

namespace {

// True for an empty list, so callers that need vertices check the size themselves.
bool allFinite(const geometry::Polygon& points) {
  return std::all_of(points.begin(), points.end(), [](const QPointF& p) { return isFinite(p); });
}

// Compares vertex by vertex from index 0, so the same outline started at another corner counts as
// a different plot.
bool samePlot(const geometry::Polygon& a, const geometry::Polygon& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!samePoint(a[i], b[i])) return false;
  return true;
}

// The test for a stale action: the index must exist and the vertex there must still be the
// recorded one.
bool holds(const geometry::Polygon& list, int index, const QPointF& point) {
  return index >= 0 && index < list.size() && samePoint(list[index], point);
}

}  // namespace

// --- edits -------------------------------------------------------------------------------------

bool MapMeasureState::addWorkingPoint(const QPointF& point) {
  if (!isFinite(point)) return false;
  // Taken before the append, so it names the new point.
  const int index = static_cast<int>(_points.size());
  _points.append(point);
  push(AddPointAction{point, index, std::nullopt});
  _selectedPointIndex = index;
  _selectedPlotIndex.reset();
  return true;
}

bool MapMeasureState::closePlot() {
  if (_points.size() < 3 || !allFinite(_points)) return false;
  const int index = static_cast<int>(_plots.size());
  // The plot and the action each take their own copy, so emptying the working list below changes
  // neither.
  _plots.append(_points);
  // The redo history named the drawing's points by index; the drawing is gone, so it goes too.
  push(AddPlotAction{_points, index});
  _points.clear();
  _isClosed = false;
  keepSelectionValid();
  return true;
}

bool MapMeasureState::insertVertex(std::optional<int> plotIndex, int index, const QPointF& point) {
  // The plot index has to be checked before target(), which indexes _plots without a check.
  if (!isFinite(point) || (plotIndex && !validPlot(plotIndex))) return false;
  Plot* list = target(plotIndex);
  // An index equal to the size is allowed: in a plot of four vertices, index 4 puts the point on
  // the closing side between the last vertex and the first.
  if (index < 0 || index > list->size()) return false;
  list->insert(index, point);
  if (plotIndex) {
    _points = *list;
    _selectedPlotIndex = plotIndex;
    _isClosed = true;
  }
  _selectedPointIndex = index;
  push(AddPointAction{point, index, plotIndex});
  return true;
}

bool MapMeasureState::moveVertex(int index, const QPointF& to, bool record) {
  if (!isFinite(to) || index < 0 || index >= _points.size()) return false;
  // A copy, not a reference: the updates below overwrite this vertex while they still compare
  // against its old position.
  const QPointF from = _points[index];
  if (samePoint(from, to)) return false;
  const std::optional<int> plot = validPlot(_selectedPlotIndex) ? _selectedPlotIndex : std::nullopt;
  // Moves matching vertices in all plots, so a corner that two neighbours share stays joined.
  updateSharedPoint(from, to);
  replaceInWorkingPoints(from, to);
  _points[index] = to;
  // Written by index as well, so the selected plot holds exactly the position that the action
  // records.
  if (plot && index < _plots[*plot].size()) _plots[*plot][index] = to;
  // A drag can pass record as false for its steps and leave the history to finishVertexDrag, which
  // makes the whole drag one undo step.
  if (record) push(MovePointAction{index, from, to, plot});
  return true;
}

bool MapMeasureState::finishVertexDrag(int index, const QPointF& start) {
  // The vertex has already been moved, so nothing changes here but the history. A drag from (0, 0)
  // through (1, 0) to (5, 0) is recorded once, from (0, 0) to (5, 0); one that ends where it began
  // is not recorded.
  if (index < 0 || index >= _points.size() || !isFinite(start) || samePoint(_points[index], start)) return false;
  const std::optional<int> plot = validPlot(_selectedPlotIndex) ? _selectedPlotIndex : std::nullopt;
  push(MovePointAction{index, start, _points[index], plot});
  return true;
}

bool MapMeasureState::removeVertex(int index) {
  const std::optional<int> plot = validPlot(_selectedPlotIndex) ? _selectedPlotIndex : std::nullopt;
  Plot* list = target(plot);
  if (index < 0 || index >= list->size()) return false;
  // The removed point is kept because undo needs both its position and its index.
  const QPointF point = list->takeAt(index);
  if (plot) _points = *list;
  push(RemovePointAction{point, index, plot});
  // Later vertices have moved down by one, so an old index could now name a different vertex.
  _selectedPointIndex.reset();
  _draggingPointIndex.reset();
  return true;
}

std::optional<MapMeasureState::Measurement> MapMeasureState::measurement(int plotIndex, int pointIndex1) const {
  if (!validPlot(plotIndex)) return std::nullopt;
  const Plot& plot = _plots[plotIndex];
  const int n = static_cast<int>(plot.size());
  if (n < 2 || pointIndex1 < 0 || pointIndex1 >= n) return std::nullopt;
  // The last side wraps round: in a plot of four vertices, side 3 runs from vertex 3 to vertex 0.
  const int pointIndex2 = (pointIndex1 + 1) % n;
  const double length = geometry::distance(plot[pointIndex1], plot[pointIndex2]);
  // 100 px at a scale of 0.5 are 50 feet; without a scale the length is 0.
  return Measurement{plotIndex, pointIndex1, pointIndex2, length * _scaleFactor.value_or(0)};
}

std::optional<SideLengthRule::Refusal> MapMeasureState::setSideLength(const Measurement& side,
                                                                      SideLengthRule::Mode mode, double feet) {
  using SideLengthRule::Refusal;
  if (!validPlot(side.plotIndex)) return Refusal::NoSuchSide;
  Plot& plot = _plots[side.plotIndex];
  const int n = static_cast<int>(plot.size());
  if (side.pointIndex1 < 0 || side.pointIndex1 >= n || side.pointIndex2 < 0 || side.pointIndex2 >= n ||
      side.pointIndex1 == side.pointIndex2)
    return Refusal::NoSuchSide;
  // Copies of the old ends, since the updates below change this same plot and the action needs the
  // old positions.
  const QPointF p1 = plot[side.pointIndex1];
  const QPointF p2 = plot[side.pointIndex2];
  const SideLengthRule::Outcome outcome = SideLengthRule::resize(p1, p2, mode, feet, _scaleFactor);
  // A refusal returns before any list is touched, so plots and history stay as they were.
  if (outcome.refusal) return outcome.refusal;
  const QPointF n1 = outcome.ends.p1;
  const QPointF n2 = outcome.ends.p2;
  updateSharedPoint(p1, n1);
  updateSharedPoint(p2, n2);
  for (QPointF& p : _points) {
    if (samePoint(p, p1)) p = n1;
    if (samePoint(p, p2)) p = n2;
  }
  // Sets both ends by index to the values the action records; undo checks these positions before
  // it changes anything.
  plot[side.pointIndex1] = n1;
  plot[side.pointIndex2] = n2;
  push(MoveLineDistanceAction{side.plotIndex, side.pointIndex1, side.pointIndex2, p1, p2, n1, n2});
  return std::nullopt;
}

bool MapMeasureState::placeScalePoint(bool isA, const QPointF& point) {
  if (!isFinite(point)) return false;
  (isA ? _scalePointA : _scalePointB) = point;
  return true;
}

bool MapMeasureState::moveScalePoint(bool isA, const QPointF& to, bool record) {
  std::optional<QPointF>& point = isA ? _scalePointA : _scalePointB;
  // A point that has not been placed cannot be moved. Moving it leaves the scale factor alone
  // until applyScale runs.
  if (!point || !isFinite(to) || samePoint(*point, to)) return false;
  const QPointF from = *point;
  point = to;
  if (record) push(MoveScaleAction{isA, from, to});
  return true;
}

bool MapMeasureState::finishScaleDrag(bool isA, const QPointF& start) {
  const std::optional<QPointF>& point = isA ? _scalePointA : _scalePointB;
  if (!point || !isFinite(start) || samePoint(*point, start)) return false;
  push(MoveScaleAction{isA, start, *point});
  return true;
}

bool MapMeasureState::applyScale(double realFeet) {
  if (!_scalePointA || !_scalePointB) return false;
  const std::optional<double> factor = ScaleRule::scaleFactor(*_scalePointA, *_scalePointB, realFeet);
  // A failure keeps the previous factor and distance; on success the two are replaced together.
  if (!factor) return false;
  _scaleFactor = factor;
  _realScaleDistanceFeet = realFeet;
  return true;
}

// --- selection ---------------------------------------------------------------------------------

bool MapMeasureState::selectPlot(int plotIndex, std::optional<int> pointIndex) {
  if (!validPlot(plotIndex)) return false;
  _selectedPlotIndex = plotIndex;
  // The working list becomes a copy of the plot, replacing whatever drawing it held.
  _points = _plots[plotIndex];
  _isClosed = true;
  // A point index outside the plot selects the plot with no vertex rather than failing the call.
  _selectedPointIndex = pointIndex && *pointIndex >= 0 && *pointIndex < _points.size() ? pointIndex : std::nullopt;
  _draggingPointIndex.reset();
  return true;
}

void MapMeasureState::selectWorkingPoint(std::optional<int> index) {
  _selectedPointIndex = index && *index >= 0 && *index < _points.size() ? index : std::nullopt;
}

void MapMeasureState::setDraggingPointIndex(std::optional<int> index) {
  _draggingPointIndex = index && *index >= 0 && *index < _points.size() ? index : std::nullopt;
}

// Leaves the working points and the picks for the report alone; callers that need those gone clear
// them separately.
void MapMeasureState::clearSelection() {
  _selectedPlotIndex.reset();
  _selectedPointIndex.reset();
  _draggingPointIndex.reset();
}

bool MapMeasureState::togglePlotPick(int plotIndex) {
  if (!validPlot(plotIndex)) return false;
  // removeOne tells whether the plot was picked. Appending keeps the order of picking: from [2,
  // 0], toggling 2 gives [0], and toggling it again gives [0, 2].
  if (!_selectedPlotIndices.removeOne(plotIndex)) _selectedPlotIndices.append(plotIndex);
  return true;
}

void MapMeasureState::clearWorkingPoints() {
  _points.clear();
  _isClosed = false;
  keepSelectionValid();
}

// --- clears and layers -------------------------------------------------------------------------

bool MapMeasureState::clearSelectedPlot() {
  if (!validPlot(_selectedPlotIndex)) return false;
  const int index = *_selectedPlotIndex;
  // The plot is copied before apply removes it. The clear then runs through the same branch as a
  // redo, so the two cannot drift apart.
  const ClearPlotAction action{_plots[index], index};
  apply(action, false);
  push(action);
  return true;
}

bool MapMeasureState::clearAllPlots() {
  if (_plots.isEmpty() && _points.isEmpty()) return false;
  // Taken before anything is emptied, since undo rebuilds the canvas from this copy.
  const ClearAllAction action{_plots, _points, _isClosed};
  // The older actions go too, which leaves this clear as the one step that can be undone.
  clearHistory();
  apply(action, false);
  _undoStack.append(action);
  return true;
}

void MapMeasureState::loadLayer(const QList<Plot>& plots, const Plot& points, bool isClosed) {
  _plots.clear();
  for (const Plot& plot : plots)
    if (allFinite(plot)) _plots.append(plot);
  _points = allFinite(points) ? points : Plot{};
  _isClosed = isClosed && !_points.isEmpty();
  clearSelection();
  _selectedPlotIndices.clear();
  clearHistory();
}

void MapMeasureState::loadScale(std::optional<double> scaleFactor, std::optional<QPointF> a,
                                std::optional<QPointF> b, std::optional<double> realScaleDistanceFeet) {
  // Each value is filtered by itself, so a bad distance does not discard a good factor.
  const auto positive = [](std::optional<double> v) {
    return v && std::isfinite(*v) && *v > 0 ? v : std::nullopt;
  };
  _scaleFactor = positive(scaleFactor);
  _realScaleDistanceFeet = positive(realScaleDistanceFeet);
  _scalePointA = a && isFinite(*a) ? a : std::nullopt;
  _scalePointB = b && isFinite(*b) ? b : std::nullopt;
}

void MapMeasureState::clearHistory() {
  _undoStack.clear();
  _redoStack.clear();
}

// --- history -----------------------------------------------------------------------------------

bool MapMeasureState::undo() {
  if (_undoStack.isEmpty()) return false;
  const EditAction action = _undoStack.takeLast();
  // apply changes nothing if the action is stale, but the action still moves to the redo stack.
  apply(action, true);
  _redoStack.append(action);
  keepSelectionValid();
  return true;
}

bool MapMeasureState::redo() {
  if (_redoStack.isEmpty()) return false;
  const EditAction action = _redoStack.takeLast();
  apply(action, false);
  _undoStack.append(action);
  keepSelectionValid();
  return true;
}

void MapMeasureState::push(EditAction action) {
  _undoStack.append(std::move(action));
  // Undone actions were recorded against a state that this edit has replaced, so they can no
  // longer be redone.
  _redoStack.clear();
}

// Runs an action forwards (redo) or backwards (undo). Each branch first checks that what it is
// about to change still holds what the action recorded; a stale action changes nothing.
void MapMeasureState::apply(const EditAction& action, bool undoing) {
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, AddPointAction> || std::is_same_v<A, RemovePointAction>) {
          // Undoing a removal inserts just as redoing an addition does. For a removal being undone
          // this is false != true, so the point goes in.
          const bool adding = std::is_same_v<A, AddPointAction> != undoing;
          if (a.plotIndex && !validPlot(a.plotIndex)) return;
          Plot* list = target(a.plotIndex);
          if (adding) {
            // A redo of an added point inserts it clamped to the list; a removal's undo only where it was.
            int at = a.index;
            if constexpr (std::is_same_v<A, AddPointAction>) at = std::clamp(a.index, 0, static_cast<int>(list->size()));
            if (at < 0 || at > list->size()) return;
            list->insert(at, a.point);
          } else {
            if (!holds(*list, a.index, a.point)) return;
            list->removeAt(a.index);
          }
          if (a.plotIndex) {
            // The plot that changed becomes the selected one, with the working copy refreshed from
            // it.
            _points = *list;
            _selectedPlotIndex = a.plotIndex;
            _isClosed = true;
          }
        } else if constexpr (std::is_same_v<A, MovePointAction>) {
          // Here from is where the vertex should be now and to is where it goes, whichever way the
          // action runs.
          const QPointF from = undoing ? a.to : a.from;
          const QPointF to = undoing ? a.from : a.to;
          if (a.plotIndex) {
            if (!validPlot(a.plotIndex) || !holds(_plots[*a.plotIndex], a.index, from)) return;
          } else if (!holds(_points, a.index, from)) {
            return;
          }
          // Has to follow the checks above, because afterwards the vertex is no longer at from.
          updateSharedPoint(from, to);
          if (a.plotIndex) _plots[*a.plotIndex][a.index] = to;
          replaceInWorkingPoints(from, to);
        } else if constexpr (std::is_same_v<A, MoveLineDistanceAction>) {
          // Each f is the position an end must have now, each t the one it gets; both ends are
          // checked before either moves.
          const QPointF f1 = undoing ? a.newP1 : a.oldP1, t1 = undoing ? a.oldP1 : a.newP1;
          const QPointF f2 = undoing ? a.newP2 : a.oldP2, t2 = undoing ? a.oldP2 : a.newP2;
          if (!validPlot(a.plotIndex)) return;
          Plot& plot = _plots[a.plotIndex];
          if (!holds(plot, a.pointIndex1, f1) || !holds(plot, a.pointIndex2, f2)) return;
          updateSharedPoint(f1, t1);
          updateSharedPoint(f2, t2);
          plot[a.pointIndex1] = t1;
          plot[a.pointIndex2] = t2;
          for (QPointF& p : _points) {
            if (samePoint(p, f1)) p = t1;
            if (samePoint(p, f2)) p = t2;
          }
          _selectedPointIndex.reset();
          _draggingPointIndex.reset();
        } else if constexpr (std::is_same_v<A, MoveScaleAction>) {
          std::optional<QPointF>& point = a.isA ? _scalePointA : _scalePointB;
          if (!point || !samePoint(*point, undoing ? a.to : a.from)) return;
          point = undoing ? a.from : a.to;
        } else if constexpr (std::is_same_v<A, AddPlotAction> || std::is_same_v<A, ClearPlotAction>) {
          // True when an added plot is redone or a cleared one is undone.
          const bool adding = std::is_same_v<A, AddPlotAction> != undoing;
          if (adding) {
            if (a.index < 0 || a.index > _plots.size()) return;
            if (a.index < _plots.size() && samePlot(_plots[a.index], a.plot)) return;  // in the list once
            _plots.insert(a.index, a.plot);
            // Plots from this index on move up by one: with plot 2 selected, an insert at 1 makes
            // it plot 3.
            if (_selectedPlotIndex && *_selectedPlotIndex >= a.index) ++*_selectedPlotIndex;
            for (int& pick : _selectedPlotIndices)
              if (pick >= a.index) ++pick;
            if constexpr (std::is_same_v<A, ClearPlotAction>) selectPlot(a.index);  // back as it was cleared
          } else {
            if (a.index < 0 || a.index >= _plots.size() || !samePlot(_plots[a.index], a.plot)) return;
            _plots.removeAt(a.index);
            // The working list was a copy of the plot that is gone, so it is emptied with the
            // selection.
            if (_selectedPlotIndex == a.index) {
              clearSelection();
              _points.clear();
              _isClosed = false;
            } else if (_selectedPlotIndex && *_selectedPlotIndex > a.index) {
              --*_selectedPlotIndex;
            }
            // The removed plot's pick has to go before the others shift. With picks [0, 2, 3] and
            // plot 2 removed, [0, 3] becomes [0, 2]; shifting first would turn 3 into 2 and lose
            // it as well.
            _selectedPlotIndices.removeAll(a.index);
            for (int& pick : _selectedPlotIndices)
              if (pick > a.index) --pick;
            if constexpr (std::is_same_v<A, AddPlotAction>) _selectedPlotIndex.reset();
          }
        } else if constexpr (std::is_same_v<A, ClearAllAction>) {
          if (undoing) {
            // Restores only onto an empty canvas, so plots or points drawn since are not
            // overwritten.
            if (!_plots.isEmpty() || !_points.isEmpty()) return;
            _plots = a.plots;
            _points = a.points;
            _isClosed = a.isClosed;
          } else {
            _plots.clear();
            _points.clear();
            _isClosed = false;
            clearSelection();
            _selectedPlotIndices.clear();
          }
        }
      },
      action);
}

// Pass copies of the points: a reference into _plots would change during the loop and later
// matches would be missed.
void MapMeasureState::updateSharedPoint(const QPointF& from, const QPointF& to) {
  for (Plot& plot : _plots)
    for (QPointF& p : plot)
      if (samePoint(p, from)) p = to;
}

void MapMeasureState::replaceInWorkingPoints(const QPointF& from, const QPointF& to) {
  for (QPointF& p : _points)
    if (samePoint(p, from)) p = to;
}

// A selection never names a plot or vertex that is gone.
void MapMeasureState::keepSelectionValid() {
  if (_selectedPlotIndex && !validPlot(_selectedPlotIndex)) _selectedPlotIndex.reset();
  if (_selectedPointIndex && (*_selectedPointIndex < 0 || *_selectedPointIndex >= _points.size()))
    _selectedPointIndex.reset();
  if (_draggingPointIndex && (*_draggingPointIndex < 0 || *_draggingPointIndex >= _points.size()))
    _draggingPointIndex.reset();
  // Picks are dropped rather than renumbered here; the shifting is done in apply, where the
  // removed index is known.
  _selectedPlotIndices.removeIf([this](int i) { return i < 0 || i >= _plots.size(); });
}

// No index counts as invalid too, so callers that accept the working list test for a missing index
// first.
bool MapMeasureState::validPlot(std::optional<int> plotIndex) const {
  return plotIndex && *plotIndex >= 0 && *plotIndex < _plots.size();
}

// The pointer leads into the lists themselves, so it must not be kept once plots are added or
// removed.
MapMeasureState::Plot* MapMeasureState::target(std::optional<int> plotIndex) {
  return plotIndex ? &_plots[*plotIndex] : &_points;
}

}  // namespace zemlora

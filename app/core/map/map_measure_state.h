#pragma once

#include <optional>

#include <QList>
#include <QPointF>

#include "core/geometry/plane.h"
#include "core/map/edit_action.h"
#include "core/map/side_length_rule.h"

namespace zemlora {

// The map measurer's plots and edits, without a window: the plots of the current layer, the
// working points (the plot being drawn, or a copy of the selected plot), the scale, the selection
// and the undo and redo history. Every point is in canvas pixels, y down.
//
// Each edit returns whether it changed anything; a point that is not finite is refused, so NaN and
// infinities never reach a plot, a scale or a stored layer. The history is emptied wherever its
// indices would stop naming what they were recorded on (a layer switch, a layer opened, "Clear All
// Plots"); the clears themselves can be undone.
class MapMeasureState {
public:
  using Plot = geometry::Polygon;

  // A side of a plot: its ends' indices and its length in feet (0 without a scale).
  struct Measurement {
    int plotIndex = 0;
    int pointIndex1 = 0;
    int pointIndex2 = 0;
    double currentFeet = 0;
  };

  const Plot& points() const { return _points; }
  const QList<Plot>& plots() const { return _plots; }
  bool isClosed() const { return _isClosed; }
  std::optional<double> scaleFactor() const { return _scaleFactor; }
  std::optional<double> realScaleDistanceFeet() const { return _realScaleDistanceFeet; }
  std::optional<QPointF> scalePointA() const { return _scalePointA; }
  std::optional<QPointF> scalePointB() const { return _scalePointB; }
  std::optional<int> selectedPointIndex() const { return _selectedPointIndex; }
  std::optional<int> selectedPlotIndex() const { return _selectedPlotIndex; }
  std::optional<int> draggingPointIndex() const { return _draggingPointIndex; }
  const QList<int>& selectedPlotIndices() const { return _selectedPlotIndices; }
  const QList<EditAction>& undoStack() const { return _undoStack; }
  const QList<EditAction>& redoStack() const { return _redoStack; }

  // Drawing: appends a working point (recorded; the redo history is emptied).
  bool addWorkingPoint(const QPointF& point);
  // Closes the working points (at least three) into a new plot; the selection is not touched.
  bool closePlot();
  // Inserts a vertex at `index` of plot `plotIndex` (nullopt: the working points) and selects it,
  // the plot and its working copy with it.
  bool insertVertex(std::optional<int> plotIndex, int index, const QPointF& point);
  // Moves vertex `index` of the working points (and of the selected plot, and every corner of other
  // plots at the same place) to `to`. Live moves of a drag pass `record` false and then call
  // finishVertexDrag with where the drag began.
  bool moveVertex(int index, const QPointF& to, bool record = true);
  bool finishVertexDrag(int index, const QPointF& start);
  // Removes vertex `index` of the selected plot, or of the working points without one.
  bool removeVertex(int index);
  // Gives a side a typed length in feet; the corners it shares with other plots follow.
  std::optional<SideLengthRule::Refusal> setSideLength(const Measurement& side, SideLengthRule::Mode mode, double feet);
  // The side of plot `plotIndex` from vertex `pointIndex1` to the next one.
  std::optional<Measurement> measurement(int plotIndex, int pointIndex1) const;

  // Places scale point A or B (not recorded); moves of a placed point are recorded.
  bool placeScalePoint(bool isA, const QPointF& point);
  bool moveScalePoint(bool isA, const QPointF& to, bool record = true);
  bool finishScaleDrag(bool isA, const QPointF& start);
  // Applies the real A–B distance in feet: refused when A and B coincide or the result would not be
  // a finite positive scale.
  bool applyScale(double realFeet);

  // Selection: a plot with its working copy; the vertex of the working points.
  bool selectPlot(int plotIndex, std::optional<int> pointIndex = std::nullopt);
  void selectWorkingPoint(std::optional<int> index);
  void setDraggingPointIndex(std::optional<int> index);
  void clearSelection();
  // Multi-select for the report: toggles a plot in tap order.
  bool togglePlotPick(int plotIndex);
  void clearPlotPicks() { _selectedPlotIndices.clear(); }
  // Drawing switched on or off starts an empty set of working points.
  void clearWorkingPoints();

  // "Clear Selected Plot" and "Clear All Plots", both undoable. Clear All empties the history first
  // and leaves only its own step in it.
  bool clearSelectedPlot();
  bool clearAllPlots();

  // A layer switched to or opened: its plots (and, for a layer without plots, its working points)
  // replace the current ones; selection and history are emptied, as their indices named the old plots.
  void loadLayer(const QList<Plot>& plots, const Plot& points = {}, bool isClosed = false);
  // The scale of an opened layer; values that cannot be a scale are dropped.
  void loadScale(std::optional<double> scaleFactor, std::optional<QPointF> a, std::optional<QPointF> b,
                 std::optional<double> realScaleDistanceFeet);
  void clearHistory();

  bool undo();
  bool redo();

private:
  void push(EditAction action);
  void apply(const EditAction& action, bool undoing);
  void updateSharedPoint(const QPointF& from, const QPointF& to);
  void replaceInWorkingPoints(const QPointF& from, const QPointF& to);
  void keepSelectionValid();
  bool validPlot(std::optional<int> plotIndex) const;
  Plot* target(std::optional<int> plotIndex);

  Plot _points;
  QList<Plot> _plots;
  bool _isClosed = false;
  std::optional<double> _scaleFactor;
  std::optional<QPointF> _scalePointA;
  std::optional<QPointF> _scalePointB;
  std::optional<double> _realScaleDistanceFeet;
  std::optional<int> _selectedPointIndex;
  std::optional<int> _selectedPlotIndex;
  std::optional<int> _draggingPointIndex;
  QList<int> _selectedPlotIndices;
  QList<EditAction> _undoStack;
  QList<EditAction> _redoStack;
};

}  // namespace zemlora

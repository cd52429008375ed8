#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/measuring_unit_model.h"
#include "core/map/map_canvas_view.h"
#include "core/map/map_measure_state.h"
#include "core/map/map_tap_rule.h"
#include "core/map/plan_fit.h"
#include "core/map/side_length_rule.h"
#include "ui/map/polygon_painter.h"

namespace zemlora {

class MapArrowPad;
class MapDeleteBadge;
class MapDragHandle;
class OverlayHost;
class PlanPyramid;
class SideLengthDialog;

// The map measurer's canvas: the plan fitted whole, zoomed and panned by the user, with the plots
// of a MapMeasureState (owned by the screen) drawn over it, the taps that draw, select, insert and
// place the scale, the vertex and scale-point handles, the delete badge and the arrow pad.
//
// Coordinates. The state's points are canvas pixels: the plan fitted whole and centred in a canvas
// of `canvasSize()`, y down. The canvas size is fixed when a plan is set (the widget's size then,
// unless the screen passes one), so a window resized later only refits the view and the points stay
// on the plan. `planFit()` maps canvas pixels to plan-image pixels and back: stored layers keep
// plan-image pixels, so a project reopened at another window size lines up.
//
// Input. A click (press and release without moving) is a tap (MapTapRule); a drag on the plan
// pans; the wheel (and a touchpad pinch) zooms at the pointer. The green grip beside the selected
// vertex or the active scale point drags it; while a vertex of a closed plot is selected, every
// vertex of that plot can be grabbed directly. With the keyboard (the canvas takes focus on a
// click and by Tab): Page Down / Page Up select the next / previous vertex, the arrow keys nudge
// the selected vertex or the active scale point by the pad's step, Delete deletes the selected
// vertex in edit mode, Enter opens the side-length dialog of the side from the selected vertex,
// Escape clears the selection, + / − zoom and 0 fits the plan again, Ctrl+Z / Ctrl+Y undo and redo.
//
// The arrow pad stands at the canvas's top right (10 pixels in) in edit mode while a vertex is
// selected; the side-length dialog opens through the overlay host when one is set.
class MapCanvas : public QWidget {
  Q_OBJECT
public:
  explicit MapCanvas(MapMeasureState& state, QWidget* parent = nullptr);
  ~MapCanvas() override;

  // The plan (null: none, the canvas shows an empty ground). `canvasSize` fixes the canvas the
  // state's points are in; empty takes the widget's size (or the plan's own, before the first
  // layout). The view is fitted afresh.
  void setPlan(std::shared_ptr<const PlanPyramid> plan, const QSizeF& canvasSize = {});
  const std::shared_ptr<const PlanPyramid>& plan() const { return _plan; }
  QSizeF canvasSize() const { return _canvasSize; }
  // Canvas pixels ↔ plan-image pixels (invalid without a plan).
  PlanFit planFit() const;

  const MapModes& modes() const { return _modes; }
  void setModes(const MapModes& modes);
  // Units of the labels: side lengths in `unit` (feet without one); area labels, shown only with
  // a scale, in `areaUnit` converted by `toUnit` from square feet (square feet without one).
  void setSideUnit(const std::optional<MeasuringUnitModel>& unit);
  void setAreaUnit(AreaUnitPtr areaUnit, std::function<double(double squareFeet)> toUnit);
  // Where the side-length dialog and refusal notices are shown; without one only the signals tell.
  void setOverlayHost(OverlayHost* overlays);

  // The view: screen pixels per canvas pixel, and the mappings.
  const MapCanvasView& view() const { return _view; }
  double zoom() const { return _view.zoom(); }
  QPointF toScreen(const QPointF& canvasPoint) const { return _view.toScreen(canvasPoint); }
  QPointF toCanvas(const QPointF& screenPoint) const { return _view.toCanvas(screenPoint); }
  void fitView();
  void zoomBy(double factor, const QPointF& anchor);

  // The screen changed the state itself (a layer switched, a clear, a scale applied): repaint and
  // place the handles afresh.
  void refresh();

  // Edits the screen's buttons and keys reach through the canvas, so the signals below follow.
  bool undo();
  bool redo();
  // Moves the active scale point, else the selected vertex, by `delta` canvas pixels (recorded).
  bool nudge(const QPointF& delta);
  // Deletes the selected vertex (a plot keeps at least three).
  bool deleteSelectedVertex();
  // Applies a typed side length; the refusal when it could not be applied.
  std::optional<SideLengthRule::Refusal> applySideLength(const MapMeasureState::Measurement& side,
                                                         SideLengthRule::Mode mode, double feet);
  // Opens the side-length dialog for a side (through the overlay host); false when the side cannot
  // take a length (no scale, both ends at one place), after telling why.
  bool editSide(const MapMeasureState::Measurement& side);

  // The floating controls, for the screen's layout and for tests.
  MapArrowPad* arrowPad() const { return _pad; }
  MapDragHandle* vertexHandle() const { return _vertexHandle; }
  MapDragHandle* scaleHandle() const { return _scaleHandle; }
  MapDeleteBadge* deleteBadge() const { return _deleteBadge; }
  SideLengthDialog* sideLengthDialog() const;

  QSize sizeHint() const override { return {800, 600}; }
  QSize minimumSizeHint() const override { return {200, 200}; }

signals:
  // The plots, the working points or the scale points changed through the canvas (a tap, a drag's
  // end, a nudge, a deletion, a side length, undo or redo): the screen's autosave should run.
  void edited();
  // The selected plot, vertex or report picks changed.
  void selectionChanged();
  // The canvas changed a mode (a closed plot ends drawing, a selection ends drawing, deleting the
  // last vertices of a layer without plots starts it, a tap made a scale point active).
  void modesChanged();
  // Zoom or pan changed.
  void viewChanged();
  // A side's label was tapped: the dialog opens for it (when an overlay host is set).
  void sideLengthEditRequested(int plotIndex, int pointIndex1);
  // A refusal or hint the user is told (also shown as a snack bar when an overlay host is set).
  void notice(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

private:
  // The ground, the plan and the layer's part of the overlay, clipped to `clip`.
  void paintScene(QPainter& painter, const QRectF& clip, PolygonPainter::Layer layer);
  void paintPlan(QPainter& painter, const QRectF& clip);
  // The layer's part of what lies over the plan, for the screen rectangle `area`.
  void paintOverlay(QPainter& painter, const QRectF& area, PolygonPainter::Layer layer);
  void paintPanFrame(QPainter& painter, const QRectF& clip);
  void dropLayers();
  void tap(const QPointF& screen);
  void apply(const MapTapRule::Outcome& outcome);
  void changed(bool edited, bool selection);
  void setDrawing(bool on);
  void placeControls();
  void tell(const QString& text);
  void selectNeighbourVertex(int step);
  std::optional<int> selectedWorkingIndex() const;
  std::optional<int> grabbedVertex(const QPointF& screen) const;
  void beginVertexDrag(int index);
  void moveVertexBy(const QPointF& screenDelta);
  void endVertexDrag();
  void beginScaleDrag();
  void moveScaleBy(const QPointF& screenDelta);
  void endScaleDrag();

  MapMeasureState& _state;
  std::shared_ptr<const PlanPyramid> _plan;
  QSizeF _canvasSize;
  MapCanvasView _view;
  MapModes _modes;
  std::optional<MeasuringUnitModel> _sideUnit;
  AreaUnitPtr _areaUnit;
  std::function<double(double)> _toAreaUnit;
  QPointer<OverlayHost> _overlays;
  QPointer<SideLengthDialog> _dialog;
  PolygonPainter _painter;

  MapDragHandle* _vertexHandle;
  MapDragHandle* _scaleHandle;
  MapDeleteBadge* _deleteBadge;
  MapArrowPad* _pad;

  // A press on the plan: a tap unless it moves beyond the slop, then a pan.
  bool _pressed = false;
  bool _panning = false;
  QPointF _pressAt;
  QPointF _lastAt;
  // A vertex drag (by the grip or a grab box) and a scale-point drag.
  std::optional<int> _draggingIndex;
  QPointF _dragStart;
  QPointF _dragPosition;
  std::optional<bool> _draggingScale;
  QPointF _scaleDragStart;
  QPointF _scaleDragPosition;
  // While dragging: what moves (plot indices, PolygonPainter::kWorking, kScaleLine), and the
  // picture of everything else, painted once at the drag's first frame.
  QList<int> _moving;
  QImage _stillLayer;
  // While panning: what lies over the plan, drawn once with a margin, and the view's offset then.
  QImage _panOverlay;
  QPointF _panOverlayOffset;
  // While the view moves (a pan, wheel steps, a pinch) the plan is painted the fast way; once it
  // has rested this long it is painted smooth again.
  QTimer _settle;
};

}  // namespace zemlora

#pragma once

#include <optional>
#include <variant>

#include <QPointF>

#include "core/map/map_canvas_view.h"
#include "core/map/map_measure_state.h"

namespace zemlora {

// The map measurer's drawing modes, as the screen's toolbar sets them and the canvas reads them.
struct MapModes {
  bool drawing = false;       // taps add points to the plot being drawn
  bool editing = false;       // vertex and side editing
  bool scalePicking = false;  // the scale points are being placed or moved
  bool scaling = false;       // the scale dialog step is under way
  bool multiSelect = false;   // taps inside plots pick them for the report
  // The scale point that its handle and the arrows act on: true = A, false = B.
  std::optional<bool> activeScaleHandle;

  bool operator==(const MapModes&) const = default;
};

// What one tap on the map canvas does, decided from the state, the modes and the view at the
// moment of the tap; nothing is kept between taps. Tolerances are in screen pixels and are divided
// by the zoom where they meet canvas distances.
namespace MapTapRule {

inline constexpr double kMidpointReach = 18;         // ≤: insert at a side's midpoint (edit mode)
inline constexpr double kCloseReach = 15;            // <: the first working point closes the plot
inline constexpr double kTooNearReach = 20;          // <: no new point this near a working point
inline constexpr double kScalePointReach = 30;       // <: makes scale point A or B active
inline constexpr double kVertexReach = 30;           // <: selects the nearest plot vertex
inline constexpr double kSideInsertReach = 15;       // <: inserts a vertex on a side (edit mode)
inline constexpr double kWorkingPointReach = 30;     // <: selects a working point
inline constexpr double kLabelHalfWidth = 35;        // the side label's box about the side's midpoint
inline constexpr double kLabelHalfHeight = 13;

// Opens the side-length dialog for this side.
struct EditSide {
  MapMeasureState::Measurement side;
};
// Inserts `point` at `index` of plot `plotIndex` (nullopt: the working points) and selects it.
struct InsertVertex {
  std::optional<int> plotIndex;
  int index = 0;
  QPointF point;
  bool atMidpoint = false;
};
struct TogglePick {
  int plotIndex = 0;
};
struct ClosePlot {};
struct AddPoint {
  QPointF point;
};
struct ActivateScaleHandle {
  bool isA = true;
};
struct PlaceScalePoint {
  bool isA = true;
  QPointF point;
};
// Selects a plot (with its working copy) and, when given, one of its vertices.
struct SelectPlot {
  int plotIndex = 0;
  std::optional<int> pointIndex;
};
struct SelectWorkingPoint {
  int index = 0;
};
struct ClearSelection {};
// The tap does nothing (a point too near another, a third scale tap, no side near enough).
struct Nothing {};

using Outcome = std::variant<Nothing, EditSide, InsertVertex, TogglePick, ClosePlot, AddPoint, ActivateScaleHandle,
                             PlaceScalePoint, SelectPlot, SelectWorkingPoint, ClearSelection>;

// The side whose label box holds the screen point `screen`: plots in order, sides in order, the
// first hit wins; boxes are tested whether or not a label is drawn there. None in edit mode and
// none without a scale (a side has no length in feet then, and the taps place the scale points).
std::optional<MapMeasureState::Measurement> tappedSide(const MapMeasureState& state, const MapModes& modes,
                                                       const MapCanvasView& view, const QPointF& screen);

// The whole dispatch for a tap at the screen point `screen`: the side labels first, then the
// rules in their order (edit-mode midpoints, multi-select picks, drawing, scale points, selection
// and edit-mode insertion on a side).
Outcome decide(const MapMeasureState& state, const MapModes& modes, const MapCanvasView& view, const QPointF& screen);

}  // namespace MapTapRule

}  // namespace zemlora

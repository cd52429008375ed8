#pragma once

#include <optional>
#include <variant>

#include <QList>
#include <QPointF>

#include "core/geometry/plane.h"

namespace zemlora {

// The undo records of the map measurer. They name plots and vertices by index; every action
// checks that the plot and vertex it names still hold what it recorded before it changes
// anything, so an action that has gone stale does nothing instead of changing another plot.
// A plot index of nullopt means the working points (the plot being drawn).

struct AddPointAction {
  QPointF point;
  int index = 0;
  std::optional<int> plotIndex;
};

struct MovePointAction {
  int index = 0;
  QPointF from;
  QPointF to;
  std::optional<int> plotIndex;
};

struct MoveLineDistanceAction {
  int plotIndex = 0;
  int pointIndex1 = 0;
  int pointIndex2 = 0;
  QPointF oldP1, oldP2, newP1, newP2;
};

struct MoveScaleAction {
  bool isA = true;
  QPointF from;
  QPointF to;
};

struct RemovePointAction {
  QPointF point;
  int index = 0;
  std::optional<int> plotIndex;
};

// A plot closed from the working points and appended at `index`.
struct AddPlotAction {
  geometry::Polygon plot;
  int index = 0;
};

// "Clear Selected Plot": the plot that stood at `index`, so the clear can be undone.
struct ClearPlotAction {
  geometry::Polygon plot;
  int index = 0;
};

// "Clear All Plots": everything the clear took away.
struct ClearAllAction {
  QList<geometry::Polygon> plots;
  geometry::Polygon points;
  bool isClosed = false;
};

using EditAction = std::variant<AddPointAction, MovePointAction, MoveLineDistanceAction, MoveScaleAction,
                                RemovePointAction, AddPlotAction, ClearPlotAction, ClearAllAction>;

}  // namespace zemlora

#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QString>

namespace zemlora {

// What the partition editor and the map measurer hand to the land-record form: the plots to draw
// (each a closed polygon of at least three vertices, y growing downward, in the caller's order), the
// caller's project name (carried, never shown), feet per plot unit (none when the plots have no
// scale) and, from the partition editor only, the chosen pieces (carried, never read).
struct LandRecordHandOff {
  QList<QList<QPointF>> plots;
  QString title;
  std::optional<double> scaleFactor;
  std::optional<QList<int>> selectedPlotIndices;
};

}  // namespace zemlora

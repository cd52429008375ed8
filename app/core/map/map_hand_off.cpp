/*
 * Prepares plots for use outside the measuring canvas. The partition path takes the selected plot,
 * scales and flips it, and gives back either the polygon or a refusal that can be turned into
 * text; the report path copies the picked plots unchanged. The functions share no state and leave
 * their inputs as they were.
 */
#include "core/map/map_hand_off.h"

#include <cmath>

namespace zemlora::MapHandOff {

QString message(Refusal refusal) {
  switch (refusal) {
    case Refusal::NoPlotSelected:
      return QStringLiteral("Please select a plot first");
    case Refusal::InvalidPlot:
      return QStringLiteral("Invalid plot");
  }
  return {};
}

std::variant<geometry::Polygon, Refusal> partitionPolygon(const QList<geometry::Polygon>& plots,
                                                          std::optional<int> selectedPlotIndex,
                                                          std::optional<double> scaleFactor) {
  if (!selectedPlotIndex || *selectedPlotIndex < 0 || *selectedPlotIndex >= plots.size())
    return Refusal::NoPlotSelected;
  const geometry::Polygon& plot = plots[*selectedPlotIndex];
  if (plot.size() < 3) return Refusal::InvalidPlot;
  // A missing, zero, negative or non-finite scale falls back to 1.
  const double s = scaleFactor && std::isfinite(*scaleFactor) && *scaleFactor > 0 ? *scaleFactor : 1.0;
  geometry::Polygon feet;
  feet.reserve(plot.size());
  for (const QPointF& p : plot) {
    // With s = 0.5 the canvas point (10, 20) becomes (5, -10). The check follows the scaling
    // because a finite coordinate can still overflow in it.
    const QPointF q(p.x() * s, -(p.y() * s));
    if (!geometry::isFinite(q)) return Refusal::InvalidPlot;
    feet.append(q);
  }
  return feet;
}

QList<geometry::Polygon> reportPlots(const QList<geometry::Polygon>& plots, const QList<int>& pickedIndices) {
  QList<geometry::Polygon> out;
  for (const int i : pickedIndices)
    if (i >= 0 && i < plots.size()) out.append(plots[i]);
  return out;
}

QString reportTitle(const std::optional<QString>& projectName) {
  return projectName ? *projectName : QStringLiteral("Report");
}

}  // namespace zemlora::MapHandOff

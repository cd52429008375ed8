/*
 * Scales a group of plots by one common factor and centres it in an area, then uses the same fit
 * to find the plot under a point.
 */
#include "core/reports/plot_fit.h"

#include <algorithm>
#include <limits>

#include "core/geometry/geometry_utils.h"

namespace zemlora {

PlotFit::PlotFit(const QList<Plot>& plots, QSizeF area) {
  // Starting from reversed infinities lets the first vertex set all four bounds, and leaves min
  // above max when there is none.
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  for (const Plot& plot : plots)
    for (const QPointF& p : plot) {
      minX = std::min(minX, p.x());
      minY = std::min(minY, p.y());
      maxX = std::max(maxX, p.x());
      maxY = std::max(maxY, p.y());
    }
  if (minX > maxX) return;  // no vertex at all
  const double w = maxX - minX, h = maxY - minY;
  // A flat group counts as one unit across, so it is scaled by its other direction.
  _scale = std::min(0.8 * area.width() / (w == 0 ? 1 : w), 0.8 * area.height() / (h == 0 ? 1 : h));
  _min = {minX, minY};
  // A 100 × 50 group in a 400 × 400 area gets scale 3.2 and offsets 40 and 120.
  _offset = {(area.width() - w * _scale) / 2, (area.height() - h * _scale) / 2};
}

PlotFit::Plot PlotFit::map(const Plot& plot) const {
  Plot mapped;
  mapped.reserve(plot.size());
  for (const QPointF& p : plot) mapped.append(map(p));
  return mapped;
}

// The point is in the fitted area's coordinates. Where plots overlap, the lowest index wins.
std::optional<int> PlotFit::plotAt(const QList<Plot>& plots, QPointF point) {
  const PlotFit fit(plots, QSizeF(kAreaWidth, kAreaHeight));
  for (int i = 0; i < plots.size(); ++i)
    if (GeometryUtils::isPointInsidePolygon(point, fit.map(plots[i]))) return i;
  return std::nullopt;
}

}  // namespace zemlora

#include "core/geometry/geometry_utils.h"

#include <algorithm>
#include <cmath>

namespace zemlora {

double GeometryUtils::calculatePolygonArea(const QList<QPointF>& polygon) {
  const qsizetype n = polygon.size();
  if (n < 3) return 0;
  double sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % n];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  if (sum == 0) return 0;
  return std::fabs(sum) / 2;
}

double GeometryUtils::distance(const QPointF& a, const QPointF& b) {
  const double dx = a.x() - b.x();
  const double dy = a.y() - b.y();
  return std::sqrt(dx * dx + dy * dy);
}

QPointF GeometryUtils::projectPointToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return a;
  const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2, 0.0, 1.0);
  return QPointF(a.x() + dx * t, a.y() + dy * t);
}

bool GeometryUtils::isPointInsidePolygon(const QPointF& p, const QList<QPointF>& polygon) {
  const qsizetype n = polygon.size();
  int crossings = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& vi = polygon[i];
    const QPointF& vj = polygon[(i + 1) % n];
    if ((vi.y() > p.y()) == (vj.y() > p.y())) continue;
    const double crossX = (vj.x() - vi.x()) * (p.y() - vi.y()) / (vj.y() - vi.y()) + vi.x();
    if (p.x() < crossX) ++crossings;
  }
  return crossings % 2 == 1;
}

QPointF GeometryUtils::calculateCentroid(const QList<QPointF>& polygon) {
  double sumX = 0;
  double sumY = 0;
  for (const QPointF& point : polygon) {
    sumX += point.x();
    sumY += point.y();
  }
  const auto n = static_cast<double>(polygon.size());
  return QPointF(sumX / n, sumY / n);
}

}  // namespace zemlora

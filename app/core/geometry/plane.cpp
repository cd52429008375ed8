/*
 * Measures distances, areas, containment and bounds of plain points and polygons. The functions
 * share no state and build on each other: the distance to a segment goes through the projection,
 * and the unsigned area through the signed one. Loops over edges wrap the index, so the last point
 * joins the first without being repeated.
 */
#include "core/geometry/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zemlora::geometry {

bool isFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

double distance(const QPointF& a, const QPointF& b) {
  const double dx = a.x() - b.x();
  const double dy = a.y() - b.y();
  return std::sqrt(dx * dx + dy * dy);
}

QPointF projectPointToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy;
  // A segment without length has no direction, and the division below would give NaN.
  if (length2 == 0) return a;
  // t is the position along the segment, held between its ends. For a = (0,0), b = (10,0) and p =
  // (13,4) it is 1.3, clamped to 1, so the nearest point is b.
  const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2, 0.0, 1.0);
  return QPointF(a.x() + dx * t, a.y() + dy * t);
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  return distance(p, projectPointToSegment(p, a, b));
}

double signedArea(const Polygon& polygon) {
  const qsizetype n = polygon.size();
  if (n < 3) return 0;
  double sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % n];
    // A 2 by 3 rectangle walked anticlockwise from the origin adds 0, 6, 6 and 0, which halves to
    // 6.
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

double polygonArea(const Polygon& polygon) {
  const double area = signedArea(polygon);
  if (area == 0) return 0;
  return std::fabs(area);
}

bool isPointInsidePolygon(const QPointF& p, const Polygon& polygon) {
  const qsizetype n = polygon.size();
  int crossings = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& vi = polygon[i];
    const QPointF& vj = polygon[(i + 1) % n];
    // Strict on both ends: a corner at the ray's height counts as below it, horizontal edges never.
    if ((vi.y() > p.y()) == (vj.y() > p.y())) continue;
    // The edge's ends lie on different sides of the ray here, so the height difference is never
    // zero.
    const double crossX = (vj.x() - vi.x()) * (p.y() - vi.y()) / (vj.y() - vi.y()) + vi.x();
    if (p.x() < crossX) ++crossings;
  }
  return crossings % 2 == 1;
}

QPointF vertexMean(const Polygon& polygon) {
  double sumX = 0;
  double sumY = 0;
  for (const QPointF& point : polygon) {
    sumX += point.x();
    sumY += point.y();
  }
  const auto n = static_cast<double>(polygon.size());
  return QPointF(sumX / n, sumY / n);
}

std::optional<QRectF> finiteBounds(const Polygon& points) {
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  for (const QPointF& p : points) {
    if (!isFinite(p)) continue;
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  // minX is still infinite only when no finite point was seen.
  if (!std::isfinite(minX)) return std::nullopt;
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

}  // namespace zemlora::geometry

#pragma once

#include <QList>
#include <QPointF>

namespace zemlora {

// The five plane helpers under the names the calculators, reports and map screens know; each is
// the free function of core/geometry/plane.h of the same meaning.
class GeometryUtils {
public:
  GeometryUtils() = delete;

  // Shoelace area, never negative; fewer than three points give 0. A self-intersecting polygon
  // gives the absolute signed sum, not the area it covers.
  static double calculatePolygonArea(const QList<QPointF>& polygon);

  static double distance(const QPointF& a, const QPointF& b);

  // The point of segment a–b nearest to p; a when a and b coincide.
  static QPointF projectPointToSegment(const QPointF& p, const QPointF& a, const QPointF& b);

  // Even-odd crossing count along a ray towards +x. Strict comparisons: a point on the bottom or
  // left edge counts as inside, on the top or right edge as outside.
  static bool isPointInsidePolygon(const QPointF& p, const QList<QPointF>& polygon);

  // The mean of the vertices (not the centre of the enclosed area); NaN coordinates for no point.
  static QPointF calculateCentroid(const QList<QPointF>& polygon);
};

}  // namespace zemlora

/*
 * Forwards each call unchanged to a free function of the plane geometry, so both ways in give
 * identical results, edge cases included.
 */
#include "core/geometry/geometry_utils.h"

#include "core/geometry/plane.h"

namespace zemlora {

double GeometryUtils::calculatePolygonArea(const QList<QPointF>& polygon) { return geometry::polygonArea(polygon); }

double GeometryUtils::distance(const QPointF& a, const QPointF& b) { return geometry::distance(a, b); }

QPointF GeometryUtils::projectPointToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  return geometry::projectPointToSegment(p, a, b);
}

bool GeometryUtils::isPointInsidePolygon(const QPointF& p, const QList<QPointF>& polygon) {
  return geometry::isPointInsidePolygon(p, polygon);
}

// Corners crowded on one side pull this point towards them, because each vertex weighs the same.
QPointF GeometryUtils::calculateCentroid(const QList<QPointF>& polygon) { return geometry::vertexMean(polygon); }

}  // namespace zemlora

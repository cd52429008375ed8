#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>

// Plane geometry as free functions on plain points (QPointF by value or const reference, never
// changed) in whatever unit the caller works in: feet in the world, logical pixels on a canvas. A
// polygon is a list of points closed implicitly from its last point back to its first; a closing
// point that repeats the first only adds a zero-length edge.
namespace zemlora::geometry {

using Polygon = QList<QPointF>;

// u × v = u.x·v.y − u.y·v.x: positive when v turns left of u.
inline double cross(const QPointF& u, const QPointF& v) { return u.x() * v.y() - u.y() * v.x(); }
inline double dot(const QPointF& u, const QPointF& v) { return u.x() * v.x() + u.y() * v.y(); }
bool isFinite(const QPointF& p);
// Both coordinates equal, bit for bit in value (QPointF's own == is fuzzy).
inline bool samePoint(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

double distance(const QPointF& a, const QPointF& b);

// The point of segment a–b nearest to p; a when a and b coincide.
QPointF projectPointToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);

// Shoelace sum Σ (x_i·y_j − x_j·y_i) / 2: positive for an anticlockwise outline (y up).
double signedArea(const Polygon& polygon);
// |signedArea|, never negative and never −0; fewer than three points give 0. A self-crossing
// outline gives the absolute signed sum, not the area it covers.
double polygonArea(const Polygon& polygon);

// Even-odd crossing count along a ray towards +x, with a half-open edge rule: a point on a bottom
// or left edge is inside, on a top or right edge outside. Two plots that share an edge therefore
// never both claim a point on it, and every point of the plane belongs to at most one of a set of
// pieces that tile a plot.
bool isPointInsidePolygon(const QPointF& p, const Polygon& polygon);

// The mean of the vertices (not the centre of the enclosed area); NaN coordinates for no point.
QPointF vertexMean(const Polygon& polygon);

// The smallest box holding every finite point; nullopt when there is none. Non-finite points are
// left out, so they never reach a fit.
std::optional<QRectF> finiteBounds(const Polygon& points);

}  // namespace zemlora::geometry

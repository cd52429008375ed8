/*
 * Lays out the partition drawing as plain canvas coordinates. compute() gathers the plots'
 * polygons, fits their common bounds into the canvas and then works in two spaces: name positions
 * are searched in world units, where the polygons and internal lines live, while text sizes and
 * collisions are handled in pixels after mapping. Corners come first, then plot names, then the
 * internal lines, and an earlier letter or name limits where a later one of its kind may go.
 */
#include "core/partition/batwara_diagram_layout.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/plane.h"
#include "core/geometry/view_transform.h"

namespace zemlora {

namespace {

// The drawing fills this much of the canvas's tighter axis.
constexpr double kFill = 0.8;
// Corner letters sit this far (px) off their corner; a letter closer than kLetterCrowding to an
// earlier one moves kLetterOffset up.
constexpr double kLetterOffset = 16;
constexpr double kLetterCrowding = 14;
// Keeps the name direction finite for an internal line whose ends coincide.
constexpr double kDirectionGuard = 1e-4;

QList<QPointF> pointsOr(const std::optional<QList<QPointF>>& points) { return points.value_or(QList<QPointF>()); }

// Rectangles overlap only when they share area: touching edges do not count.
bool overlaps(const QRectF& a, const QRectF& b) {
  return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() && b.bottom() > a.top();
}

}  // namespace

QList<QPointF> BatwaraDiagramLayout::mainBoundaryInOrder(const BatwaraResult& result) {
  QList<QPointF> boundary;
  for (std::size_t k = 0; k < result.mainSides.size(); ++k) {
    const QList<QPointF> points = pointsOr(result.mainSides[k].points);
    if (points.isEmpty()) continue;
    // Later sides drop their first point by position, without comparing it: (0,0),(40,0) followed
    // by (40,0),(40,30) gives three corners. A last side that returns to the start leaves that
    // corner in the list twice.
    boundary.append(k == 0 ? points : points.mid(1));
  }
  return boundary;
}

bool BatwaraDiagramLayout::isFarFromInternalLines(const QPointF& p, const QList<QLineF>& lines, double minimum) {
  for (const QLineF& line : lines)
    if (geometry::distanceToSegment(p, line.p1(), line.p2()) < minimum) return false;
  return true;
}

BatwaraDiagramLayout BatwaraDiagramLayout::compute(const BatwaraResult& result, const QSizeF& canvas,
                                                   const MeasureText& measure) {
  BatwaraDiagramLayout layout;

  QList<QList<QPointF>> polygons;
  QList<QPointF> everyPoint;
  // A plot without a polygon still adds an empty list, so that index k means the same plot in
  // polygons and in result.plots.
  for (const BatwaraResult::Plot& plot : result.plots) {
    polygons.append(pointsOr(plot.polygon));
    everyPoint.append(polygons.last());
  }
  const std::optional<QRectF> extent = geometry::finiteBounds(everyPoint);
  if (!extent) return layout;  // no point at all: the empty box

  const double w = extent->width();
  const ViewTransform view = ViewTransform::fit(*extent, canvas, kFill);
  const auto map = [&](const QPointF& p) { return view.toCanvas(p); };
  const auto mapAll = [&](const QList<QPointF>& points) {
    QList<QPointF> mapped;
    mapped.reserve(points.size());
    for (const QPointF& p : points) mapped.append(map(p));
    return mapped;
  };

  QList<QLineF> worldLines;
  for (const BatwaraResult::InternalLine& line : result.internalLines) {
    const QList<QPointF> points = pointsOr(line.line);
    if (points.size() >= 2) worldLines.append(QLineF(points[0], points[1]));
  }

  // The whole plot and the corner letters.
  if (!polygons.isEmpty() && !polygons.first().isEmpty()) {
    layout.wholePlot = mapAll(polygons.first());
    const QList<QPointF> boundary = mapAll(mainBoundaryInOrder(result));
    const qsizetype n = boundary.size();
    QList<QPointF> placed;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF p = boundary[i];
      const QPointF prev = boundary[(i + n - 1) % n];
      const QPointF next = boundary[(i + 1) % n];
      // The offset is this chord given a quarter turn and scaled to 16 px: neighbours at (0,0) and
      // (100,0) give (0,16), which is below the corner as y grows down. Reversing the boundary's
      // order puts the letters on the other side.
      const double chord = geometry::distance(prev, next);
      // Off the point along the normal of the chord through its neighbours; straight up when the
      // neighbours coincide and there is no chord.
      const QPointF normal = chord > 0 ? QPointF(-(next.y() - prev.y()), next.x() - prev.x()) * (kLetterOffset / chord)
                                       : QPointF(0, -kLetterOffset);
      Corner corner;
      corner.dot = p;
      corner.letter = BatwaraResult::cornerLabel(static_cast<int>(i));
      const QSizeF size = measure(corner.letter, kLetterPixelSize);
      QPointF topLeft = p + normal - QPointF(size.width() / 2, size.height() / 2);
      // Distances are taken between top-left corners, not centres, and topLeft already includes
      // the lifts from letters met earlier in this loop.
      for (const QPointF& other : placed)
        if (geometry::distance(topLeft, other) < kLetterCrowding) topLeft.ry() -= kLetterOffset;
      placed.append(topLeft);
      corner.letterRect = QRectF(topLeft, size);
      layout.corners.append(corner);
    }
  }

  // Plots with their names.
  QPointF dir(0, 0);
  if (!result.internalLines.empty()) {
    const QList<QPointF> first = pointsOr(result.internalLines.front().line);
    if (first.size() >= 2) {
      const QPointF d = first[1] - first[0];
      dir = QPointF(-d.y(), d.x()) / (std::hypot(d.x(), d.y()) + kDirectionGuard);
    }
  }
  QList<QRectF> nameRects;
  for (qsizetype k = 0; k < polygons.size(); ++k) {
    const QList<QPointF>& polygon = polygons[k];
    if (polygon.isEmpty()) continue;
    Plot plot;
    plot.outline = mapAll(polygon);
    plot.name = result.plots[static_cast<std::size_t>(k)].name.value_or(QString());
    const QPointF c = geometry::vertexMean(polygon);
    const QSizeF size = plot.name.isEmpty() ? QSizeF() : measure(plot.name, kNamePixelSize);
    // The fallback when all 14 candidates fail. Such a name is not entered in nameRects, so later
    // names are not tested against it.
    plot.nameCentre = map(c);
    // Tries both sides of the mean at growing distances: with w = 100 that is 3, 3, 5.5, 5.5 and
    // so on up to 18. If the mean lies well inside the first internal line, the 3s are rejected as
    // closer than 0.04 * w = 4, and 5.5 is the first distance that can pass.
    for (int j = 0; j < 14; ++j) {
      const double r = (0.03 + 0.025 * (j / 2)) * w;
      const QPointF candidate = j % 2 == 0 ? c + dir * r : c - dir * r;
      if (!geometry::isPointInsidePolygon(candidate, polygon) || !isFarFromInternalLines(candidate, worldLines, 0.04 * w))
        continue;
      const QPointF at = map(candidate);
      const QRectF rect(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
      if (std::any_of(nameRects.begin(), nameRects.end(), [&](const QRectF& other) { return overlaps(rect, other); }))
        continue;
      nameRects.append(rect);
      plot.nameCentre = at;
      break;
    }
    layout.plots.append(plot);
  }

  for (const QLineF& line : worldLines) layout.internalLines.append(QLineF(map(line.p1()), map(line.p2())));
  return layout;
}

}  // namespace zemlora

#pragma once

#include <optional>

#include <QList>
#include <QPointF>

#include "core/geometry/plane.h"
#include "core/partition/cut_line.h"

namespace zemlora {

// The geometry of a partition, in world feet (y up): where a cut meets the boundary, where two
// cuts cross, how a piece falls apart along a cut, piece areas, and whether a cut is complete.
// Pure functions; nothing is cached. Points that are not finite never produce a hit or a piece.
class PolygonSplitter {
public:
  using Polygon = geometry::Polygon;

  PolygonSplitter() = delete;

  // Where segment a→b meets segment c→d, both ends included; none for parallel (cross product of
  // the directions below geometry::kParallelCross), collinear or zero-length segments.
  static std::optional<QPointF> intersect(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d);

  // The cut's hits on the boundary in edge order; a hit closer than geometry::kTouchMergeDistance
  // to one already kept is the same touch (a cut through a corner is found on both its edges).
  static QList<QPointF> polygonLineIntersections(const Polygon& polygon, const QPointF& p1, const QPointF& p2);

  // The points in order, each dropped when a kept one lies closer than kTouchMergeDistance.
  static QList<QPointF> removeDuplicatePoints(const QList<QPointF>& points);

  // Sorts by the angle about the points' mean, from −π up: anticlockwise with y up, starting from
  // the direction just past "left". Equal angles keep their order.
  static void sortClockwise(QList<QPointF>& points);

  // The pieces that the cut p1→p2 makes of a simple polygon: the polygon itself when the cut
  // touches its boundary fewer than two times (touches counted as polygonLineIntersections does),
  // or when the cut only runs along its edges. Otherwise every stretch of the cut that runs through
  // the inside, from boundary to boundary, divides it; the pieces follow the boundary's own order,
  // share its corners exactly and add up to its area. Pieces left of p1→p2 come first, then those
  // on the right, each side in order along the cut; each outline runs anticlockwise from the corner
  // whose direction from the corners' mean has the smallest angle. A self-crossing outline is left
  // whole.
  static QList<Polygon> splitPolygon(const Polygon& polygon, const QPointF& p1, const QPointF& p2);

  // Shoelace area, orientation ignored; 0 for fewer than 3 points or for points that are not finite.
  static double polygonArea(const Polygon& polygon);

  // Complete: the cut's boundary touches plus its crossings with every other line (by identity:
  // `self` points into `lines`; an equal copy is another line) number at least two.
  static bool lineHasAtLeastTwoTouches(const QList<CutLine>& lines, const QPointF& p1, const QPointF& p2,
                                       const Polygon& polygon, const CutLine* self);

  // The cut's boundary touches, then its crossing with each other line in list order.
  static QList<QPointF> collectTouchPoints(const QList<CutLine>& lines, const QPointF& p1, const QPointF& p2,
                                           const Polygon& polygon, const CutLine* self);

  // The boundary split by every line in turn, each line splitting every piece so far: the pieces
  // in order, including any without area.
  static QList<Polygon> splitByLines(const Polygon& polygon, const QList<CutLine>& lines);
  // The pieces with at least 3 points and an area, in order.
  static QList<Polygon> measurablePieces(const QList<Polygon>& pieces);
};

}  // namespace zemlora

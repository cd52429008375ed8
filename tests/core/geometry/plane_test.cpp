/*
 * Checks the free geometry functions on plain polygons: the inside test, segment distance, signed
 * area, cross product and bounding box. The central rule is half-open: a square owns its bottom
 * and left edges but not its top and right ones, so neighbouring pieces neither overlap nor leave
 * gaps. One test fixes that rule for a single square, and the tiling test shows what it is for.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/geometry/plane.h"

namespace geometry = zemlora::geometry;

namespace {

const geometry::Polygon kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

geometry::Polygon square(double x, double y) { return {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}; }

TEST(Plane, InsideTestEdgeRule) {
  struct Case { QPointF p; bool inside; const char* where; };
  const Case cases[] = {
      {{0.5, 0.5}, true, "middle"},
      {{1.5, 0.5}, false, "beside"},
      {{0.5, 0}, true, "bottom edge"},
      {{0, 0.5}, true, "left edge"},
      {{0.5, 1}, false, "top edge"},
      {{1, 0.5}, false, "right edge"},
      {{0, 0}, true, "bottom-left corner"},
      {{1, 0}, false, "bottom-right corner"},
      {{1, 1}, false, "top-right corner"},
      {{0, 1}, false, "top-left corner"},
  };
  const geometry::Polygon reversed(kUnitSquare.rbegin(), kUnitSquare.rend());
  for (const Case& c : cases) {
    EXPECT_EQ(geometry::isPointInsidePolygon(c.p, kUnitSquare), c.inside) << c.where;
    // The outline's direction does not matter.
    EXPECT_EQ(geometry::isPointInsidePolygon(c.p, reversed), c.inside) << c.where << " (clockwise)";
  }
  EXPECT_FALSE(geometry::isPointInsidePolygon({0, 0}, {}));
  EXPECT_FALSE(geometry::isPointInsidePolygon({0, 0}, {{0, 0}}));
}

TEST(Plane, PiecesThatTileAPlotClaimEveryPointOnce) {
  // Four unit squares around (1, 1): every point on a shared edge or corner belongs to one square.
  const geometry::Polygon tiles[] = {square(0, 0), square(1, 0), square(0, 1), square(1, 1)};
  // (1, 1) is a corner of all four tiles, but only square(1, 1) has it at its bottom left. The
  // probes keep off x = 2 and y = 2, the outer right and top edges, where the rule gives no owner.
  const QPointF probes[] = {{1, 0.5}, {1, 1.5}, {0.5, 1}, {1.5, 1}, {1, 1}, {0.25, 0.75}, {1, 0}, {0, 1}};
  for (const QPointF& p : probes) {
    int owners = 0;
    for (const geometry::Polygon& tile : tiles) owners += geometry::isPointInsidePolygon(p, tile) ? 1 : 0;
    EXPECT_EQ(owners, 1) << p.x() << "," << p.y();
  }
}

TEST(Plane, SegmentDistanceAndArea) {
  EXPECT_DOUBLE_EQ(geometry::distanceToSegment({5, 3}, {0, 0}, {10, 0}), 3);
  EXPECT_DOUBLE_EQ(geometry::distanceToSegment({3, 4}, {0, 0}, {0, 0}), 5);
  // The nearest point is clamped to (10, 0), leaving an offset of (3, 4) and so 5; the endless
  // line would give 4.
  EXPECT_DOUBLE_EQ(geometry::distanceToSegment({13, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_DOUBLE_EQ(geometry::signedArea(kUnitSquare), 1);
  // The sign is kept here: a clockwise outline gives -1.
  EXPECT_DOUBLE_EQ(geometry::signedArea({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1);
  EXPECT_EQ(geometry::cross({1, 0}, {0, 1}), 1);
}

TEST(Plane, FiniteBoundsLeaveOutPointsThatAreNotNumbers) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(geometry::finiteBounds({}));
  EXPECT_FALSE(geometry::finiteBounds({{kNaN, 1}, {2, kInf}}));
  // A point with one bad coordinate is dropped whole, so (3, -2) and (-1, 5) remain: width 3 + 1 =
  // 4, height 5 + 2 = 7. top() is the smaller y.
  const auto box = geometry::finiteBounds({{kNaN, 1}, {3, -2}, {-1, 5}, {kInf, 0}});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left(), -1);
  EXPECT_EQ(box->top(), -2);
  EXPECT_EQ(box->width(), 4);
  EXPECT_EQ(box->height(), 7);
}

}  // namespace

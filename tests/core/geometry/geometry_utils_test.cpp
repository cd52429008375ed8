/*
 * Checks the GeometryUtils helpers against figures small enough to work out by hand, passing
 * literal points or the shared unit square. A polygon is an ordered outline whose last point joins
 * the first. Too few vertices do not fail but have fixed answers: area 0, inside false, centroid
 * NaN.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/geometry/geometry_utils.h"

using zemlora::GeometryUtils;

namespace {

const QList<QPointF> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(GeometryUtils, AreaNeedsThreePointsAndIgnoresOrientation) {
  EXPECT_EQ(GeometryUtils::calculatePolygonArea({}), 0);
  EXPECT_EQ(GeometryUtils::calculatePolygonArea({{1, 1}}), 0);
  EXPECT_EQ(GeometryUtils::calculatePolygonArea({{0, 0}, {5, 5}}), 0);
  EXPECT_DOUBLE_EQ(GeometryUtils::calculatePolygonArea(kUnitSquare), 1);
  // Same square walked the other way: the signed sum is -2, halved to -1, so only an absolute
  // value gives 1.
  EXPECT_DOUBLE_EQ(GeometryUtils::calculatePolygonArea({{0, 1}, {1, 1}, {1, 0}, {0, 0}}), 1);
  // A repeated closing point adds a zero-length edge only.
  EXPECT_DOUBLE_EQ(GeometryUtils::calculatePolygonArea({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1);
  // A bow tie: the signed halves cancel.
  EXPECT_EQ(GeometryUtils::calculatePolygonArea({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), 0);
  // A zero sum never reads "-0".
  EXPECT_FALSE(std::signbit(GeometryUtils::calculatePolygonArea({{0, 0}, {1, 1}, {2, 2}})));
}

TEST(GeometryUtils, Distance) {
  EXPECT_DOUBLE_EQ(GeometryUtils::distance({0, 0}, {3, 4}), 5);
  EXPECT_DOUBLE_EQ(GeometryUtils::distance({-1, -1}, {-1, -1}), 0);
}

TEST(GeometryUtils, ProjectionClampsToTheSegment) {
  struct Case { QPointF p, a, b, expected; };
  const Case cases[] = {
      {{7, -3}, {2, 2}, {2, 2}, {2, 2}},    // degenerate segment: a whatever p is
      {{5, 3}, {0, 0}, {10, 0}, {5, 0}},    // inside
      {{-4, 1}, {0, 0}, {10, 0}, {0, 0}},   // before a
      {{14, -2}, {0, 0}, {10, 0}, {10, 0}}, // beyond b
      {{0, 2}, {0, 0}, {2, 2}, {1, 1}},     // diagonal
  };
  for (const Case& c : cases) {
    // For p = (14, -2) the unclamped parameter is 140 / 100 = 1.4; holding it at 1 gives b. On the
    // diagonal it is 4 / 8 = 0.5, hence (1, 1).
    const QPointF got = GeometryUtils::projectPointToSegment(c.p, c.a, c.b);
    EXPECT_DOUBLE_EQ(got.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(got.y(), c.expected.y());
  }
}

TEST(GeometryUtils, InsideTestFollowsTheStrictEdgeRules) {
  struct Case { QPointF p; bool inside; };
  const Case cases[] = {
      {{0.5, 0.5}, true},  {{1.5, 0.5}, false},
      {{0.5, 1}, false},   // top edge
      {{0.5, 0}, true},    // bottom edge
      {{0, 0.5}, true},    // left edge
      {{1, 0.5}, false},   // right edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeometryUtils::isPointInsidePolygon(c.p, kUnitSquare), c.inside) << c.p.x() << "," << c.p.y();
  EXPECT_FALSE(GeometryUtils::isPointInsidePolygon({0, 0}, {}));
  EXPECT_FALSE(GeometryUtils::isPointInsidePolygon({0, 0}, {{0, 0}}));
}

TEST(GeometryUtils, CentroidIsTheMeanOfTheVertices) {
  // The repeated closing point counts as a fifth vertex: (0 + 4 + 4 + 0 + 0) / 5 = 1.6, not the
  // square's centre at 2.
  const QPointF c = GeometryUtils::calculateCentroid({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
  EXPECT_DOUBLE_EQ(c.x(), 1.6);
  EXPECT_DOUBLE_EQ(c.y(), 1.6);
  // No vertices give NaN in both coordinates rather than an origin that could pass for a real
  // centre.
  const QPointF none = GeometryUtils::calculateCentroid({});
  EXPECT_TRUE(std::isnan(none.x()));
  EXPECT_TRUE(std::isnan(none.y()));
}

}  // namespace

/*
 * Checks a solver that cuts a polygon into triangles fanning out from one corner and works out
 * angles and area from side and diagonal lengths. Side i runs from corner i to the next, and the
 * last side closes the shape. Interior angles can then be turned into bearings, and bearings with
 * sides into corner points. Bad input is reported through the solver's own error type, while
 * impossible lengths still give angles.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/geometry/geometry_solver.h"

using zemlora::DiagonalData;
using zemlora::GeometrySolver;

namespace {

// Gives the message of the solver's error, or an empty string when solving succeeds. Another kind
// of exception passes through and fails the test.
QString failureOf(const QList<DiagonalData>& diagonals, const QList<double>& sides) {
  try {
    GeometrySolver::solvePolygonAngles(diagonals, sides);
  } catch (const GeometrySolver::Error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

TEST(GeometrySolver, Triangle345) {
  const QList<double> sides = {3, 4, 5};
  const QList<double> angles = GeometrySolver::solvePolygonAngles({}, sides);
  ASSERT_EQ(angles.size(), 3);
  // Angles are listed by corner. Corner 1 lies between sides 3 and 4, opposite 5, and so has the
  // right angle.
  EXPECT_NEAR(angles[0], 53.130, 1e-3);
  EXPECT_NEAR(angles[1], 90.0, 1e-9);
  EXPECT_NEAR(angles[2], 36.870, 1e-3);
  EXPECT_NEAR(GeometrySolver::calculateArea({}, sides), 6, 1e-12);
}

TEST(GeometrySolver, SquareWithOneDiagonalAndItsCorners) {
  const QList<double> sides = {10, 10, 10, 10};
  // A diagonal is two corner numbers and a length. One is enough to cut a square into two
  // triangles.
  const QList<DiagonalData> diagonals = {{0, 2, 10 * std::sqrt(2.0)}};
  const QList<double> angles = GeometrySolver::solvePolygonAngles(diagonals, sides);
  for (double a : angles) EXPECT_NEAR(a, 90, 1e-9);
  EXPECT_NEAR(GeometrySolver::calculateArea(diagonals, sides), 100, 1e-9);

  // The angle finder walks from corner 1: angles rotated by one place.
  QList<double> rotated = angles.mid(1);
  rotated.append(angles[0]);
  const QList<double> bearings = GeometrySolver::interiorAnglesToBearings(rotated);
  const QList<QPointF> corners = GeometrySolver::buildPolygonFromBearings(bearings, sides);
  // Four sides give five points, because the walk returns to its start. Bearing 0 runs along x and
  // 90 along y.
  const QList<QPointF> expected = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  ASSERT_EQ(corners.size(), expected.size());
  for (qsizetype i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(corners[i].x(), expected[i].x(), 1e-9) << i;
    EXPECT_NEAR(corners[i].y(), expected[i].y(), 1e-9) << i;
  }
}

TEST(GeometrySolver, RootIsTheCornerWithMostDiagonalEnds) {
  EXPECT_EQ(GeometrySolver::detectRootVertex(3, {}), 0);
  // Corner 2 is an end of both diagonals and the others of one at most, so the fan starts there.
  EXPECT_EQ(GeometrySolver::detectRootVertex(5, {{2, 4, 1}, {2, 0, 1}}), 2);
  EXPECT_EQ(GeometrySolver::detectRootVertex(5, {{1, 3, 1}, {1, 4, 1}}), 1);
  EXPECT_EQ(GeometrySolver::detectRootVertex(6, {{0, 2, 1}, {2, 4, 1}, {4, 0, 1}}), 0);  // tie: lowest
  // A neighbour "diagonal" still counts towards the root.
  EXPECT_EQ(GeometrySolver::detectRootVertex(4, {{3, 2, 1}}), 2);
}

TEST(GeometrySolver, LengthLookup) {
  const QList<double> sides = {1, 2, 3, 4, 5};
  // Holds the same diagonal in both directions with different lengths, and a false one between
  // neighbours, to show which entry is used.
  const QList<DiagonalData> diagonals = {{0, 2, 7}, {2, 0, 8}, {0, 1, 99}};
  EXPECT_EQ(GeometrySolver::diagonalLength(1, 2, sides, diagonals), 2);
  EXPECT_EQ(GeometrySolver::diagonalLength(2, 1, sides, diagonals), 2);
  EXPECT_EQ(GeometrySolver::diagonalLength(4, 0, sides, diagonals), 5);  // the closing side
  EXPECT_EQ(GeometrySolver::diagonalLength(0, 1, sides, diagonals), 1);  // side beats a neighbour "diagonal"
  EXPECT_EQ(GeometrySolver::diagonalLength(2, 0, sides, diagonals), 7);  // first match, either direction
}

TEST(GeometrySolver, Failures) {
  EXPECT_EQ(failureOf({}, {3, 4}), "Polygon must have at least 3 sides");
  // A polygon of n sides needs exactly n - 3 diagonals: none for a triangle, one for four sides.
  EXPECT_EQ(failureOf({{0, 2, 1}}, {3, 4, 5}), "Invalid diagonal count");
  EXPECT_EQ(failureOf({}, {1, 1, 1, 1}), "Invalid diagonal count");
  // Hexagon with A–C, C–E, E–A: the fan from A needs A–D.
  EXPECT_EQ(failureOf({{0, 2, 1}, {2, 4, 1}, {4, 0, 1}}, {1, 1, 1, 1, 1, 1}), "Missing diagonal between 0 and 3");
}

TEST(GeometrySolver, ImpossibleTrianglesClampInsteadOfFailing) {
  // For corner 1 the cosine is (1 + 1 - 25) / 2 = -11.5, which is held at -1 and gives 180°. For
  // corner 0 it is 25 / 10 = 2.5, held at 1, which gives 0°.
  const QList<double> angles = GeometrySolver::solvePolygonAngles({}, {1, 1, 5});
  EXPECT_NEAR(angles[0], 0, 1e-9);
  EXPECT_NEAR(angles[1], 180, 1e-9);
  EXPECT_NEAR(angles[2], 0, 1e-9);
  // The area is not clamped: the product under the root is negative and the result is NaN, so
  // callers must be ready for it.
  EXPECT_TRUE(std::isnan(GeometrySolver::calculateArea({}, {1, 1, 5})));
  // Two zero lengths: 0/0 counts as 0°.
  const QList<double> zero = GeometrySolver::solvePolygonAngles({}, {0, 0, 1});
  for (double a : zero) EXPECT_FALSE(std::isnan(a));
}

TEST(GeometrySolver, BearingsWrapIntoZeroTo360) {
  // The first bearing is 0 and each next one turns by 180° minus the interior angle: 90° for a
  // square, 170° for angles of 10°.
  const QList<double> bearings = GeometrySolver::interiorAnglesToBearings({90, 90, 90, 90});
  const QList<double> expected = {0, 90, 180, 270};
  EXPECT_EQ(bearings, expected);
  const QList<double> wrapped = GeometrySolver::interiorAnglesToBearings({10, 10, 10});
  EXPECT_DOUBLE_EQ(wrapped[1], 170);
  EXPECT_DOUBLE_EQ(wrapped[2], 340);
  EXPECT_EQ(GeometrySolver::interiorAnglesToBearings({45}).size(), 1);
}

}  // namespace

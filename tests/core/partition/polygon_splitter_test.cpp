#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/partition/polygon_splitter.h"

using zemlora::CutLine;
using zemlora::PolygonSplitter;
using Polygon = PolygonSplitter::Polygon;

namespace {

const Polygon kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Exact comparison: the splitter never moves a corner, so pieces match to the bit.
::testing::AssertionResult samePieces(const QList<Polygon>& got, const QList<Polygon>& expected) {
  const auto text = [](const QList<Polygon>& pieces) {
    QString out;
    for (const Polygon& piece : pieces) {
      out += QStringLiteral("[");
      for (const QPointF& p : piece) out += QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
      out += QStringLiteral("] ");
    }
    return out.toStdString();
  };
  bool same = got.size() == expected.size();
  for (qsizetype i = 0; same && i < got.size(); ++i) {
    same = got[i].size() == expected[i].size();
    for (qsizetype k = 0; same && k < got[i].size(); ++k)
      same = got[i][k].x() == expected[i][k].x() && got[i][k].y() == expected[i][k].y();
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << text(got) << "\nexpected " << text(expected);
}

TEST(PolygonSplitter, WorkedExamplesOnASquare) {
  struct Case { const char* what; QPointF p1, p2; QList<Polygon> pieces; };
  const Case cases[] = {
      {"straight across", {50, -5}, {50, 105},
       {{{0, 0}, {50, 0}, {50, 100}, {0, 100}}, {{50, 0}, {100, 0}, {100, 100}, {50, 100}}}},
      {"through two opposite corners", {-10, -10}, {110, 110},
       {{{0, 0}, {100, 100}, {0, 100}}, {{0, 0}, {100, 0}, {100, 100}}}},
      {"the other way round: left and right swap", {50, 105}, {50, -5},
       {{{50, 0}, {100, 0}, {100, 100}, {50, 100}}, {{0, 0}, {50, 0}, {50, 100}, {0, 100}}}},
      {"ends inside: one touch", {50, -5}, {50, 50}, {kSquare}},
      {"two hits less than a foot apart", {-0.3, 0.3}, {0.3, -0.3}, {kSquare}},
      {"along an edge: nothing to divide", {-10, 0}, {110, 0}, {kSquare}},
      {"misses", {200, 0}, {200, 100}, {kSquare}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(samePieces(PolygonSplitter::splitPolygon(kSquare, c.p1, c.p2), c.pieces)) << c.what;
  }
  // Each half of the square holds 5000 square feet.
  for (const Polygon& piece : PolygonSplitter::splitPolygon(kSquare, {-10, -10}, {110, 110}))
    EXPECT_EQ(PolygonSplitter::polygonArea(piece), 5000);
}

TEST(PolygonSplitter, ARepeatedClosingCornerAndClockwiseOutlinesSplitAlike) {
  const Polygon closed = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  const Polygon clockwise = {{0, 100}, {100, 100}, {100, 0}, {0, 0}};
  const QList<Polygon> expected = {{{0, 0}, {50, 0}, {50, 100}, {0, 100}}, {{50, 0}, {100, 0}, {100, 100}, {50, 100}}};
  EXPECT_TRUE(samePieces(PolygonSplitter::splitPolygon(closed, {50, -5}, {50, 105}), expected));
  EXPECT_TRUE(samePieces(PolygonSplitter::splitPolygon(clockwise, {50, -5}, {50, 105}), expected));
}

TEST(PolygonSplitter, NonConvexPlotsKeepTheirArea) {
  // The L of 6400 sq ft: the cut at x = 70 leaves 5200 west and 1200 east, corners untouched.
  const Polygon ell = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
  EXPECT_TRUE(samePieces(PolygonSplitter::splitPolygon(ell, {70, -5}, {70, 105}),
                         {{{0, 0}, {70, 0}, {70, 40}, {40, 40}, {40, 100}, {0, 100}},
                          {{70, 0}, {100, 0}, {100, 40}, {70, 40}}}));

  // A U cut across both arms: three pieces, the two arm tops (left of the cut, in order along
  // it) and then the bottom.
  const Polygon u = {{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}};
  const QList<Polygon> pieces = PolygonSplitter::splitPolygon(u, {-10, 60}, {110, 60});
  ASSERT_EQ(pieces.size(), 3);
  EXPECT_EQ(PolygonSplitter::polygonArea(pieces[0]), 1200);
  EXPECT_EQ(pieces[0][0].x(), 0);
  EXPECT_EQ(PolygonSplitter::polygonArea(pieces[1]), 1200);
  EXPECT_EQ(pieces[1][0].x(), 70);
  EXPECT_EQ(PolygonSplitter::polygonArea(pieces[2]), 4800);

  // A cut through the inner corner of the L: both arms' ends (left of the cut, in order along
  // it), then the corner triangle; the corner itself is where the pieces meet.
  const QList<Polygon> corner = PolygonSplitter::splitPolygon(ell, {-10, 90}, {90, -10});
  EXPECT_TRUE(samePieces(corner, {{{40, 40}, {40, 100}, {0, 100}, {0, 80}},
                                  {{80, 0}, {100, 0}, {100, 40}, {40, 40}},
                                  {{0, 0}, {80, 0}, {40, 40}, {0, 80}}}));
  // The same cut ending on the corner from inside touches the boundary once: no split.
  EXPECT_EQ(PolygonSplitter::splitPolygon(ell, {20, 60}, {40, 40}).size(), 1);
}

TEST(PolygonSplitter, ACornerBesideTheCutStaysOnItsOwnSide) {
  // The corner (0, 100) lies 0.005 ft west of a long cut: it belongs to the west piece only, and
  // the two pieces still add up to the square.
  const QList<Polygon> pieces = PolygonSplitter::splitPolygon(kSquare, {0.005, -5}, {0.005, 105});
  ASSERT_EQ(pieces.size(), 2);
  EXPECT_NEAR(PolygonSplitter::polygonArea(pieces[0]), 0.5, 1e-9);
  EXPECT_NEAR(PolygonSplitter::polygonArea(pieces[0]) + PolygonSplitter::polygonArea(pieces[1]), 10000, 1e-9);
  // A hit 0.3 ft from a corner stays where it is: no corner or hit is merged away.
  const QList<Polygon> near = PolygonSplitter::splitPolygon(kSquare, {0.3, -5}, {0.3, 105});
  ASSERT_EQ(near.size(), 2);
  ASSERT_EQ(near[0].size(), 4);
  EXPECT_NEAR(near[0][1].x(), 0.3, 1e-12);
  EXPECT_EQ(near[0][0], QPointF(0, 0));
  EXPECT_EQ(near[0][3], QPointF(0, 100));
}

TEST(PolygonSplitter, NumbersThatAreNotFiniteMakeNoHitsAndNoPieces) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(PolygonSplitter::intersect({0, 0}, {kNaN, 1}, {0, 1}, {1, 0}));
  EXPECT_FALSE(PolygonSplitter::intersect({0, 0}, {1, 1}, {kInf, 1}, {1, 0}));
  EXPECT_TRUE(PolygonSplitter::polygonLineIntersections(kSquare, {kNaN, 0}, {50, 105}).isEmpty());
  EXPECT_TRUE(samePieces(PolygonSplitter::splitPolygon(kSquare, {50, -5}, {kInf, 105}), {kSquare}));
  const Polygon broken = {{0, 0}, {100, 0}, {kNaN, 100}, {0, 100}};
  const QList<Polygon> pieces = PolygonSplitter::splitPolygon(broken, {50, -5}, {50, 105});
  ASSERT_EQ(pieces.size(), 1);
  EXPECT_EQ(PolygonSplitter::polygonArea(broken), 0);
  EXPECT_TRUE(PolygonSplitter::measurablePieces(pieces).isEmpty());
}

TEST(PolygonSplitter, SelfCrossingOutlinesAreLeftWhole) {
  const Polygon bowTie = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
  EXPECT_EQ(PolygonSplitter::splitPolygon(bowTie, {25, -5}, {25, 105}).size(), 1);
}

TEST(PolygonSplitter, IntersectAndArea) {
  struct Case { QPointF a, b, c, d; std::optional<QPointF> hit; const char* what; };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, QPointF(5, 0), "crossing"},
      {{0, 0}, {10, 0}, {10, 0}, {10, 7}, QPointF(10, 0), "end to end"},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt, "collinear overlap"},
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt, "parallel"},
      {{0, 0}, {10, 0}, {11, -5}, {11, 5}, std::nullopt, "short of the crossing"},
      {{0, 0}, {0, 0}, {0, -1}, {0, 1}, std::nullopt, "zero length"},
  };
  for (const Case& c : cases) {
    const auto hit = PolygonSplitter::intersect(c.a, c.b, c.c, c.d);
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.what;
    if (hit) {
      EXPECT_EQ(hit->x(), c.hit->x()) << c.what;
      EXPECT_EQ(hit->y(), c.hit->y()) << c.what;
    }
  }
  EXPECT_EQ(PolygonSplitter::polygonArea({{0, 0}, {10, 0}}), 0);
  EXPECT_EQ(PolygonSplitter::polygonArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100);
  EXPECT_EQ(PolygonSplitter::polygonArea({{0, 10}, {10, 10}, {10, 0}, {0, 0}}), 100);
}

TEST(PolygonSplitter, TouchesMergeWithinAFoot) {
  // A cut through a corner is found on both its edges and counted once.
  EXPECT_EQ(PolygonSplitter::polygonLineIntersections(kSquare, {-10, -10}, {110, 110}),
            QList<QPointF>({{0, 0}, {100, 100}}));
  EXPECT_EQ(PolygonSplitter::removeDuplicatePoints({{0, 0}, {0.5, 0}, {1, 0}, {0.2, 0.9}}),
            QList<QPointF>({{0, 0}, {1, 0}}));
  QList<QPointF> points = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  PolygonSplitter::sortClockwise(points);
  EXPECT_EQ(points, QList<QPointF>({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}));
}

TEST(PolygonSplitter, CompleteLines) {
  // Crossing one boundary edge and ending on another line: 1 + 1 touches.
  const QList<CutLine> lines = {CutLine{{50, -5}, {50, 105}}, CutLine{{-5, 50}, {60, 50}}};
  EXPECT_TRUE(PolygonSplitter::lineHasAtLeastTwoTouches(lines, lines[1].p1, lines[1].p2, kSquare, &lines[1]));
  EXPECT_EQ(PolygonSplitter::collectTouchPoints(lines, lines[1].p1, lines[1].p2, kSquare, &lines[1]),
            QList<QPointF>({{0, 50}, {50, 50}}));
  // Floating inside and touching nothing.
  const QList<CutLine> floating = {CutLine{{20, 20}, {30, 30}}};
  EXPECT_FALSE(PolygonSplitter::lineHasAtLeastTwoTouches(floating, floating[0].p1, floating[0].p2, kSquare, &floating[0]));
  // An equal copy of a line is another line: each of the two counts as a crossing.
  const QList<CutLine> copies = {CutLine{{20, 20}, {30, 20}}, CutLine{{25, 10}, {25, 30}}, CutLine{{25, 10}, {25, 30}}};
  EXPECT_TRUE(PolygonSplitter::lineHasAtLeastTwoTouches(copies, copies[0].p1, copies[0].p2, kSquare, &copies[0]));
  const QList<CutLine> single = {copies[0], copies[1]};
  EXPECT_FALSE(PolygonSplitter::lineHasAtLeastTwoTouches(single, single[0].p1, single[0].p2, kSquare, &single[0]));
}

TEST(PolygonSplitter, EveryLineSplitsEveryPieceInTurn) {
  // The canvas's start line and the line the editor adds 20 ft east of it: east of the new line,
  // the strip between them, then the west (each line's left side, seen from p1 to p2, first).
  const QList<CutLine> lines = {CutLine{{50, 105}, {50, -5}}, CutLine{{70, 105}, {70, -5}}};
  const QList<Polygon> pieces = PolygonSplitter::measurablePieces(PolygonSplitter::splitByLines(kSquare, lines));
  QList<double> areas;
  for (const Polygon& piece : pieces) areas.append(PolygonSplitter::polygonArea(piece));
  EXPECT_EQ(areas, QList<double>({3000, 2000, 5000}));
}

TEST(CutLine, JsonForm) {
  const CutLine line{{12, -3.5}, {0.25, 100}, true};
  EXPECT_EQ(line.toJson().dump(), R"({"p1":{"x":12.0,"y":-3.5},"p2":{"x":0.25,"y":100.0},"locked":true})");
  const auto back = CutLine::fromJson(line.toJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toJson(), line.toJson());
  // "locked" missing or null: unlocked; whole numbers read as reals.
  for (const char* text : {R"({"p1":{"x":1,"y":2},"p2":{"x":3,"y":4}})",
                           R"({"p1":{"x":1,"y":2},"p2":{"x":3,"y":4},"locked":null})"}) {
    const auto read = CutLine::fromJson(nlohmann::ordered_json::parse(text));
    ASSERT_TRUE(read) << text;
    EXPECT_FALSE(read->locked);
    EXPECT_EQ(read->p2, QPointF(3, 4));
  }
  for (const char* text : {R"({"p1":{"x":"1","y":2},"p2":{"x":3,"y":4}})", R"({"p1":{"x":1},"p2":{"x":3,"y":4}})",
                           R"({"p2":{"x":3,"y":4}})", R"({"p1":{"x":1,"y":2},"p2":{"x":3,"y":4},"locked":1})",
                           R"([1,2])"}) {
    QString error;
    EXPECT_FALSE(CutLine::fromJson(nlohmann::ordered_json::parse(text), &error)) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
  }
  // clone() is a separate record.
  CutLine copy = line.clone();
  copy.p1 = QPointF(0, 0);
  EXPECT_EQ(line.p1, QPointF(12, -3.5));
}

}  // namespace

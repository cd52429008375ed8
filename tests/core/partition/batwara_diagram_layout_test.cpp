#include <cmath>

#include <gtest/gtest.h>

#include "core/partition/batwara_diagram_layout.h"

using zemlora::BatwaraDiagramLayout;
using zemlora::BatwaraResult;
using Json = nlohmann::ordered_json;

namespace {

// Every text 10 px wide and 10 px high: positions become exact.
QSizeF fixedSize(const QString&, int) { return QSizeF(10, 10); }

BatwaraDiagramLayout layoutOf(const char* text, QSizeF canvas = QSizeF(200, 100)) {
  return BatwaraDiagramLayout::compute(*BatwaraResult::fromJson(Json::parse(text)), canvas, fixedSize);
}

TEST(BatwaraDiagramLayout, NoPlotsDrawNothing) {
  EXPECT_TRUE(layoutOf(R"({"total_area": 1})").isEmpty());
  EXPECT_TRUE(layoutOf(R"({"total_area": 1, "plots": [{"name": "A"}]})").isEmpty());
}

TEST(BatwaraDiagramLayout, FitsEightyPercentCentredWithYUp) {
  const auto layout = layoutOf(R"({"total_area": 1,
      "plots": [{"name": "A", "polygon": [[0,0],[10,0],[10,10],[0,10]]}]})");
  ASSERT_EQ(layout.wholePlot.size(), 4);
  // s = min(200/10, 100/10) × 0.8 = 8.
  EXPECT_EQ(layout.wholePlot[0], QPointF(60, 90));
  EXPECT_EQ(layout.wholePlot[2], QPointF(140, 10));
  ASSERT_EQ(layout.plots.size(), 1);
  EXPECT_EQ(layout.plots[0].nameCentre, QPointF(100, 50));  // no internal lines: the centroid
}

TEST(BatwaraDiagramLayout, FirstPlotWithoutPolygonDrawsNoWholePlotButTheRest) {
  const auto layout = layoutOf(R"({"total_area": 1,
      "plots": [{"name": "A"}, {"name": "B", "polygon": [[0,0],[4,0],[4,4]]}],
      "main_sides": [{"points": [[0,0],[4,0]]}],
      "internal_lines": [{"line": [[0,0],[4,4]]}, {"line": [[1,1]]}]})");
  EXPECT_TRUE(layout.wholePlot.isEmpty());
  EXPECT_TRUE(layout.corners.isEmpty());
  EXPECT_EQ(layout.plots.size(), 1);
  EXPECT_EQ(layout.internalLines.size(), 1);  // a line of one point is not drawn
}

TEST(BatwaraDiagramLayout, BoundaryListsSharedCornersOnce) {
  const auto open = *BatwaraResult::fromJson(Json::parse(R"({"total_area": 1,
      "main_sides": [{"points": [[0,0],[1,0]]}, {"points": []}, {"points": [[1,0],[1,1]]}, {"points": [[1,1],[0,1]]}]})"));
  EXPECT_EQ(BatwaraDiagramLayout::mainBoundaryInOrder(open), QList<QPointF>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  const auto closed = *BatwaraResult::fromJson(Json::parse(R"({"total_area": 1,
      "main_sides": [{"points": [[0,0],[1,0]]}, {"points": [[1,0],[1,1]]}, {"points": [[1,1],[0,0]]}]})"));
  EXPECT_EQ(BatwaraDiagramLayout::mainBoundaryInOrder(closed).size(), 4);  // the first corner again: "d"
}

TEST(BatwaraDiagramLayout, CornerLettersSitOffTheChordAndDodgeEachOther) {
  // The boundary runs round twice: corners d, e, f start where a, b, c sit and move up 16 px.
  const auto layout = layoutOf(R"({"total_area": 1,
      "plots": [{"name": "A", "polygon": [[0,0],[10,0],[10,10],[0,10]]}],
      "main_sides": [{"points": [[0,0],[10,0]]}, {"points": [[10,0],[10,10]]}, {"points": [[10,10],[0,0]]},
                     {"points": [[0,0],[10,0]]}, {"points": [[10,0],[10,10]]}]})");
  ASSERT_EQ(layout.corners.size(), 6);
  EXPECT_EQ(layout.corners[0].letter, "a");
  EXPECT_EQ(layout.corners[5].letter, "f");
  // Corner b at (140,90): neighbours a (60,90) and c (140,10); the normal (80,80) scaled to 16 px.
  const double o = 16 / std::sqrt(2.0);
  EXPECT_NEAR(layout.corners[1].letterRect.left(), 140 + o - 5, 1e-9);
  EXPECT_NEAR(layout.corners[1].letterRect.top(), 90 + o - 5, 1e-9);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.corners[i + 3].dot, layout.corners[i].dot);
    EXPECT_DOUBLE_EQ(layout.corners[i + 3].letterRect.left(), layout.corners[i].letterRect.left());
    EXPECT_DOUBLE_EQ(layout.corners[i + 3].letterRect.top(), layout.corners[i].letterRect.top() - 16);
  }
}

TEST(BatwaraDiagramLayout, NamesMoveOffInternalLinesAndAvoidEachOther) {
  // One plot split by a vertical line through its centroid: the name moves sideways off it.
  const auto layout = layoutOf(R"({"total_area": 1,
      "plots": [{"name": "A", "polygon": [[0,0],[100,0],[100,100],[0,100]]},
                {"name": "B", "polygon": [[0,0],[100,0],[100,100],[0,100]]}],
      "internal_lines": [{"line": [[50,0],[50,100]]}]})", QSizeF(100, 100));
  ASSERT_EQ(layout.plots.size(), 2);
  // dir = (−100, 0)/100: candidates at 3 %, then 5.5 %… of the width off the centre. 3 % is within
  // 4 % of the line; 5.5 % is the first far enough, on the −x side, mapped at 0.8 px per foot.
  EXPECT_NEAR(layout.plots[0].nameCentre.x(), 50 - 5.5 * 0.8, 1e-4);
  // B may not overlap A's name: 5.5 % on either side still touches it, 8 % on the +x side is clear.
  EXPECT_NEAR(layout.plots[1].nameCentre.x(), 50 + 8 * 0.8, 1e-4);
}

TEST(BatwaraDiagramLayout, LShapedPlotNameLandsInsideOrAtTheCentroid) {
  // With no internal line every candidate is the centroid; outside the L it is drawn there anyway.
  const auto layout = layoutOf(R"({"total_area": 1,
      "plots": [{"name": "L", "polygon": [[0,0],[10,0],[10,1],[1,1],[1,10],[0,10]]}]})");
  ASSERT_EQ(layout.plots.size(), 1);
  EXPECT_TRUE(std::isfinite(layout.plots[0].nameCentre.x()));
}

TEST(BatwaraDiagramLayout, DegeneratePlotsStayFinite) {
  for (const char* text : {R"({"total_area": 1, "plots": [{"name": "P", "polygon": [[3,3]]}],
                               "main_sides": [{"points": [[3,3]]}]})",
                           R"({"total_area": 1, "plots": [{"name": "P", "polygon": [[0,0],[5,0]]}]})"}) {
    const auto layout = layoutOf(text);
    for (const QPointF& p : layout.wholePlot) EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << text;
    for (const auto& corner : layout.corners)
      EXPECT_TRUE(std::isfinite(corner.letterRect.left()) && std::isfinite(corner.letterRect.top())) << text;
  }
}

TEST(BatwaraDiagramLayout, FarFromInternalLines) {
  // The inside test and the segment distance are the geometry module's (tests/core/geometry).
  EXPECT_TRUE(BatwaraDiagramLayout::isFarFromInternalLines({0, 0}, {}, 100));
  EXPECT_FALSE(BatwaraDiagramLayout::isFarFromInternalLines({0, 1}, {QLineF(-1, 0, 1, 0)}, 2));
  EXPECT_TRUE(BatwaraDiagramLayout::isFarFromInternalLines({0, 2}, {QLineF(-1, 0, 1, 0)}, 2));
}

}  // namespace

/*
 * Tests how plots are placed on the advance report, described in words and edited there. PlotFit
 * turns plot units into page points with one scale for the whole group, and taps are looked up
 * against that same placement. PlotDetails writes the side lengths and the area as text.
 * AdvanceReportState keeps the plot colours, the text items and the marks of plots whose details
 * were made, and these marks must follow the texts as they are added and deleted.
 */
#include <gtest/gtest.h>

#include "core/reports/advance_report_state.h"
#include "core/reports/plot_details.h"
#include "core/reports/plot_fit.h"

using namespace zemlora;

namespace {

// A rectangle of 40 by 30 units, so its area is 1200 square units before scaling.
const QList<QPointF> kRect = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};

TEST(PlotFit, OneFitCentresTheGroupWithATenthFreeInItsLimitingDirection) {
  struct Case {
    QList<QList<QPointF>> plots;
    double scale;
    QPointF firstVertex;
  };
  // The scale is the smaller of 80 % of 595 over the group's width and 80 % of 300 over its
  // height. For kRect, 476 / 40 = 11.9 and 240 / 30 = 8, so 8 wins; the picture is 320 by 240,
  // which leaves (595 - 320) / 2 = 137.5 on the left and 30 above.
  const Case cases[] = {
      {{kRect}, 8.0, {137.5, 30}},                        // 240 / 30 limits: 320 wide, centred
      {{{{0, 0}, {100, 0}, {100, 10}}}, 4.76, {59.5, 126.2}},  // 476 / 100 limits
      {{{{0, 5}, {50, 5}}}, 9.52, {59.5, 150}},          // flat: scaled by width, centred at 150
      {{kRect, {{40, 0}, {80, 0}, {80, 30}}}, 5.95, {59.5, 60.75}},  // two plots share the fit
  };
  for (const Case& c : cases) {
    const PlotFit fit(c.plots, QSizeF(595, 300));
    EXPECT_NEAR(fit.scale(), c.scale, 1e-9);
    EXPECT_NEAR(fit.map(c.plots[0][0]).x(), c.firstVertex.x(), 1e-9);
    EXPECT_NEAR(fit.map(c.plots[0][0]).y(), c.firstVertex.y(), 1e-9);
  }
}

TEST(PlotFit, ATapFindsTheFirstPlotHoldingIt) {
  // The two rectangles share the strip from x = 20 to x = 40.
  const QList<QList<QPointF>> overlapping = {kRect, {{20, 0}, {60, 0}, {60, 30}, {20, 30}}};
  const PlotFit fit(overlapping, QSizeF(595, 300));
  // plotAt takes the tap in page points and the plots in their own units, without being handed the
  // fit, so its placement has to agree with the one built here.
  EXPECT_EQ(PlotFit::plotAt(overlapping, fit.map(QPointF(10, 15))), 0);
  EXPECT_EQ(PlotFit::plotAt(overlapping, fit.map(QPointF(30, 15))), 0);  // in both: the first wins
  EXPECT_EQ(PlotFit::plotAt(overlapping, fit.map(QPointF(50, 15))), 1);
  // This point lies in the free border of the page. Read as plot units it would be inside the
  // first rectangle, so the case also shows which units a tap uses.
  EXPECT_EQ(PlotFit::plotAt(overlapping, QPointF(2, 2)), std::nullopt);
  EXPECT_EQ(PlotFit::plotAt({}, QPointF(2, 2)), std::nullopt);
}

TEST(PlotDetails, SidesInFeetAndInchesAndTheArea) {
  EXPECT_EQ(PlotDetails::text(kRect, 1.0), "ab = 40'0\"\nbc = 30'0\"\ncd = 40'0\"\nda = 30'0\"\nArea = 1200.00 Sq.ft");
  // A scale turns plot units into feet: 0.5 ft per unit.
  EXPECT_EQ(PlotDetails::text(kRect, 0.5), "ab = 20'0\"\nbc = 15'0\"\ncd = 20'0\"\nda = 15'0\"\nArea = 300.00 Sq.ft");
  struct Case {
    double feet;
    const char* text;
  };
  // The part after the whole feet is multiplied by 12 and rounded to whole inches; a result of 12
  // is carried into the feet, so 12'12" does not appear.
  const Case cases[] = {
      {12.99, "13'0\""},    // 11.88 inches round up to the next foot
      {7.96, "8'0\""},      // 11.52 likewise
      {7.9583, "7'11\""},   // 11.4996 stays
      {10.5, "10'6\""},
      {10.0417, "10'1\""},  // 0.5004 inches: halves and more go up
      {0, "0'0\""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlotDetails::feetAndInches(c.feet), c.text) << c.feet;
}

TEST(PlotDetails, WithoutAScaleNoLengthIsPrintedAsFeet) {
  const QString text = PlotDetails::text(kRect, std::nullopt);
  EXPECT_EQ(text, "ab = 40.00 units\nbc = 30.00 units\ncd = 40.00 units\nda = 30.00 units\nArea = not known (no scale)");
  EXPECT_FALSE(text.contains('\''));
  // Two points enclose no area, so there is no text even with a scale.
  EXPECT_TRUE(PlotDetails::text({{0, 0}, {1, 1}}, 1.0).isEmpty());
}

TEST(PlotDetails, LettersRepeatAfterZAndTextsStayOnThePage) {
  EXPECT_EQ(PlotDetails::vertexLetter(0), 'a');
  EXPECT_EQ(PlotDetails::vertexLetter(25), 'z');
  EXPECT_EQ(PlotDetails::vertexLetter(26), 'a');
  QList<QPointF> many;
  // 27 points on a circle of radius 100. The last angle, 26 × 0.2327 = 6.05, stays short of a full
  // turn, so no point falls on the first.
  for (int i = 0; i < 27; ++i) many << QPointF(std::cos(i * 0.2327), std::sin(i * 0.2327)) * 100;
  const QStringList lines = PlotDetails::text(many, 1.0).split('\n');
  // Side 25 runs from z to vertex 26, which is lettered a again; side 26 closes the shape from
  // that a to the first one.
  EXPECT_TRUE(lines[25].startsWith("za = "));
  EXPECT_TRUE(lines[26].startsWith("aa = "));
  // Texts start at 220, 220 and move 20 points right and down per index, held to 545 and 792:
  // index 19 gives 600, 600, of which x alone is cut.
  EXPECT_EQ(PlotDetails::position(0), QPointF(220, 220));
  EXPECT_EQ(PlotDetails::position(5), QPointF(320, 320));
  EXPECT_EQ(PlotDetails::position(19), QPointF(545, 600));  // would start past the right edge
  EXPECT_EQ(PlotDetails::position(40), QPointF(545, 792));
}

TEST(AdvanceReportState, DetailsAreMadeOnceAndGoWithTheirLastText) {
  // The second plot has two vertices, too few for a details text.
  AdvanceReportState state({kRect, {{0, 0}, {1, 0}}}, 1.0);
  state.generatePlotDetails(0);
  state.generatePlotDetails(0);  // already there: no second text
  ASSERT_EQ(state.textItems().size(), 1u);
  const CustomTextItem& item = state.textItems()[0];
  EXPECT_EQ(item.plotIndex, 0);
  EXPECT_EQ(item.position, QPointF(220, 220));
  EXPECT_EQ(item.fontSize, 14);
  EXPECT_TRUE(state.hasDetailsText(0));
  EXPECT_EQ(state.plotsWithDetails(), std::set<int>{0});

  // The mark records that details were asked for, not that a text exists.
  state.generatePlotDetails(1);  // two vertices: marked, no text
  EXPECT_EQ(state.plotsWithDetails(), (std::set<int>{0, 1}));
  EXPECT_EQ(state.textItems().size(), 1u);

  ASSERT_TRUE(state.applyText(std::nullopt, {"free", 18, 0xFF000000, false, 0}));
  state.deleteText(1);  // a free text: the marks stay
  EXPECT_EQ(state.plotsWithDetails(), (std::set<int>{0, 1}));
  // This was the last text of plot 0, so its mark goes too; the mark of plot 1, which had no text,
  // stays.
  state.deleteText(0);
  EXPECT_EQ(state.plotsWithDetails(), std::set<int>{1});
  state.generatePlotDetails(0);  // can be made again
  EXPECT_TRUE(state.hasDetailsText(0));
}

TEST(AdvanceReportState, ColoursAreSetAndCleared) {
  AdvanceReportState state({kRect}, 1.0);
  state.setPlotColor(0, 0xFFF44336);
  EXPECT_EQ(state.plotColors().at(0), 0xFFF44336u);
  state.setPlotColor(0, 0xFF4CAF50);
  EXPECT_EQ(state.plotColors().at(0), 0xFF4CAF50u);
  // Clearing removes the entry from the map instead of storing an empty colour.
  state.setPlotColor(0, std::nullopt);
  EXPECT_TRUE(state.plotColors().empty());
}

TEST(AdvanceReportState, TextsAreAddedEditedMovedScaledAndKeptOnThePage) {
  AdvanceReportState state({kRect}, 1.0);
  EXPECT_FALSE(state.applyText(std::nullopt, {"   ", 18, 0xFF000000, false, 0}));  // only blanks: nothing
  EXPECT_TRUE(state.textItems().empty());
  ASSERT_TRUE(state.applyText(std::nullopt, {"  Well  ", 20, 0xFFF44336, true, 30}));
  ASSERT_TRUE(state.applyText(std::nullopt, {"Tree", 18, 0xFF000000, false, 0}));
  // The text is trimmed, and a free text belongs to no plot.
  EXPECT_EQ(state.textItems()[0], (CustomTextItem{"Well", {100, 100}, 20, 0xFFF44336, true, std::nullopt, 30}));
  EXPECT_EQ(state.textItems()[1].position, QPointF(100, 100));  // each new text starts at the same place

  // Pinch to twice the size, then past the limits; drags stop at the page's limits.
  state.beginGesture(1);
  state.updateGesture(1, {10, 5}, 2);
  EXPECT_EQ(state.textItems()[1].fontSize, 36);
  EXPECT_EQ(state.textItems()[1].position, QPointF(110, 105));
  state.updateGesture(1, {1000, 1000}, 9);
  EXPECT_EQ(state.textItems()[1].fontSize, 100);
  EXPECT_EQ(state.textItems()[1].position, QPointF(545, 792));
  // The factor applies to the size at the start of the gesture: 18 × 0.1 = 1.8, raised to the
  // smallest size 6. Measured from the last size, 100, it would give 10.
  state.updateGesture(1, {-2000, -2000}, 0.1);
  EXPECT_EQ(state.textItems()[1].fontSize, 6);
  EXPECT_EQ(state.textItems()[1].position, QPointF(0, 0));

  // Editing a measurement text changes its look, never its wording, place or plot.
  state.generatePlotDetails(0);
  // A copy, because applyText changes the stored item in place. Index 2 follows the two free
  // texts.
  const CustomTextItem before = state.textItems()[2];
  ASSERT_TRUE(state.applyText(2, {"typed over", 30, 0xFF2196F3, true, -40}));
  const CustomTextItem& after = state.textItems()[2];
  EXPECT_EQ(after.text, before.text);
  EXPECT_EQ(after.position, before.position);
  EXPECT_EQ(after.plotIndex, 0);
  EXPECT_EQ(after.fontSize, 30);
  EXPECT_EQ(after.rotation, -40);
  EXPECT_FALSE(state.applyText(7, {"x", 18, 0xFF000000, false, 0}));  // no such text
}

}  // namespace

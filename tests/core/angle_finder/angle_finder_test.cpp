/*
 * Checks the tool that works out a plot's area and corner angles from typed side and diagonal
 * lengths. Three parts are covered: the labels of corners, sides and diagonals, the small state
 * machine behind the number of sides, and the calculation itself. The calculation takes texts and
 * returns either a result or a message saying what is wrong. Its expected values are simple shapes
 * that can be worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/angle_finder/angle_finder_calculation.h"
#include "core/angle_finder/angle_finder_count.h"

namespace zemlora {
namespace {

using Calc = AngleFinderCalculation;
using D = Calc::DiagonalText;

TEST(AngleFinderLabels, CornersSidesAndDiagonals) {
  // The letter is the number modulo 26 and the digit is how many full alphabets came before, left
  // out when that is 0. So 26 gives A1, 49 = 26 + 23 gives X1, and 52 = 2 * 26 gives A2.
  const struct {
    int vertex;
    const char* label;
  } cases[] = {{0, "A"}, {2, "C"}, {25, "Z"}, {26, "A1"}, {49, "X1"}, {52, "A2"}};
  for (const auto& c : cases) EXPECT_EQ(Calc::vertexLabel(c.vertex), QString::fromUtf8(c.label)) << c.vertex;
  EXPECT_EQ(Calc::sideLabel(0, 4), "Side AB");
  // The last side runs back to the first corner, so side 3 of 4 is DA, and side 26 of 27 goes from
  // A1 to A.
  EXPECT_EQ(Calc::sideLabel(3, 4), "Side DA");
  EXPECT_EQ(Calc::sideLabel(26, 27), "Side A1A");
  EXPECT_EQ(Calc::diagonalLabel(0, 2), QString::fromUtf8("A → C"));
}

TEST(AngleFinderCountRules, TypedCounts) {
  // Typing never changes the number of sides by itself, so that column is 4 in each row. A usable
  // number only becomes pending, and an absent applicable value means there is nothing to apply.
  struct Case {
    const char* typed;
    int sides;
    const char* error;
    bool pending;
    std::optional<int> applicable;
  };
  // Two limits give two texts: 25 is over 20, while 60 is also over 50 and gets the other message.
  // "abc" and 2 are passed over without an error.
  const Case cases[] = {
      {"25", 4, "Please enter ≤ 20", false, std::nullopt},
      {"60", 4, "Maximum allowed is 50", false, std::nullopt},
      {"7", 4, "", true, 7},
      {" 20 ", 4, "", true, 20},
      {"4", 4, "", true, 4},  // the count already shown is still offered
      {"abc", 4, "", false, std::nullopt},
      {"2", 4, "", false, std::nullopt},
  };
  for (const Case& c : cases) {
    AngleFinderCount count;
    count.typed(QString::fromUtf8(c.typed));
    EXPECT_EQ(count.sides(), c.sides) << c.typed;
    EXPECT_EQ(count.error(), QString::fromUtf8(c.error)) << c.typed;
    EXPECT_EQ(count.isPending(), c.pending) << c.typed;
    EXPECT_EQ(AngleFinderCount::applicable(QString::fromUtf8(c.typed)), c.applicable) << c.typed;
  }
}

TEST(AngleFinderCountRules, LowNumbersAndJunkKeepTheEarlierState) {
  // One object is used throughout because the point is what carries over. After "25" neither "2"
  // nor "x" clears the error, a good "8" does, and "1" then leaves the 8 pending until it is
  // applied.
  AngleFinderCount count;
  count.typed("25");
  count.typed("2");
  count.typed("x");
  EXPECT_EQ(count.error(), QString::fromUtf8("Please enter ≤ 20"));
  count.typed("8");
  count.typed("1");
  EXPECT_TRUE(count.isPending());
  EXPECT_TRUE(count.error().isEmpty());
  count.apply(8);
  EXPECT_EQ(count.sides(), 8);
  EXPECT_FALSE(count.isPending());
}

TEST(AngleFinderCountRules, StepsStayBetweenThreeAndFifty) {
  AngleFinderCount count;
  // Steps until the count refuses. The loop ends only because stepUp returns false at the upper
  // bound, and it goes on to 50, past the 20 that limits typed numbers.
  while (count.stepUp()) {
  }
  EXPECT_EQ(count.sides(), 50);
  EXPECT_FALSE(count.canStepUp());
  while (count.stepDown()) {
  }
  EXPECT_EQ(count.sides(), 3);
  EXPECT_FALSE(count.canStepDown());
}

TEST(AngleFinderCalculationRules, SquareGivesAreaAnglesAndClosedCorners) {
  // A square of side 10 has a diagonal of 10 * sqrt(2). It is written with 17 significant digits,
  // enough for the text to be read back as the same double; fewer digits could push the results
  // outside the 1e-9 tolerance.
  const auto outcome = Calc::calculate({"10", "10", "10", "10"}, {D{0, 2, QString::number(10 * std::sqrt(2.0), 'g', 17)}});
  ASSERT_TRUE(outcome.result) << outcome.message.toStdString();
  EXPECT_NEAR(outcome.result->area, 100, 1e-9);
  ASSERT_EQ(outcome.result->angles.size(), 4);
  for (double angle : outcome.result->angles) EXPECT_NEAR(angle, 90, 1e-9);
  // Four corners but five points: the first is repeated at the end so that the outline closes.
  ASSERT_EQ(outcome.result->points.size(), 5);
  // Fixes the placement too: corner A lies at the origin, side AB runs along the x axis, and the
  // plot is on the side of positive y.
  const QPointF expected[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(outcome.result->points[i].x(), expected[i].x(), 1e-9) << i;
    EXPECT_NEAR(outcome.result->points[i].y(), expected[i].y(), 1e-9) << i;
  }
  EXPECT_EQ(Calc::areaLine(outcome.result->area), "Total Area: 100.00 sq ft");
  EXPECT_EQ(Calc::angleChip(3, outcome.result->angles[3]), QString::fromUtf8("∠D = 90.000°"));
  // Index 27 is the second corner of the second alphabet, hence B1, and 12.3456 is rounded to
  // three decimals.
  EXPECT_EQ(Calc::angleChip(27, 12.3456), QString::fromUtf8("∠B1 = 12.346°"));
}

TEST(AngleFinderCalculationRules, TriangleNeedsNoDiagonal) {
  const auto outcome = Calc::calculate({"3", "4", "5"}, {});
  ASSERT_TRUE(outcome.result);
  // Sides 3, 4 and 5 are AB, BC and CA. The right angle lies opposite the longest side, which is
  // corner B at index 1, and the area is 3 * 4 / 2 = 6.
  EXPECT_NEAR(outcome.result->area, 6, 1e-9);
  EXPECT_NEAR(outcome.result->angles[1], 90, 1e-9);
}

// Every refusal names what to fix, and no refused input reaches the result card.
TEST(AngleFinderCalculationRules, RefusedInputs) {
  struct Case {
    const char* name;
    QStringList sides;
    QList<D> diagonals;
    QString message;
  };
  // The exact diagonal of the 10 by 10 square, so that in rows with a bad side the diagonal itself
  // is in order.
  const QString sq = QString::number(10 * std::sqrt(2.0), 'g', 17);
  // "1e999" is a well-formed number but beyond the range of a double. A diagonal of 25 can't join
  // two sides of 10, as 10 + 10 < 25. In the last row the hexagon has its three diagonals, but
  // they form a triangle in the middle, A to C to E, instead of all leaving one corner.
  const Case cases[] = {
      {"empty side", {"10", "", "10", "10"}, {D{0, 2, sq}}, Calc::kBadSides},
      {"side not a number", {"10", "ten", "10", "10"}, {D{0, 2, sq}}, Calc::kBadSides},
      {"side too large to be finite", {"1e999", "10", "10", "10"}, {D{0, 2, sq}}, Calc::kBadSides},
      {"diagonal not a number", {"10", "10", "10", "10"}, {D{0, 2, "x"}}, Calc::kBadDiagonals},
      {"zero side", {"10", "0", "10", "10"}, {D{0, 2, sq}}, "Side BC must be greater than 0."},
      {"negative side", {"-10", "10", "10", "10"}, {D{0, 2, sq}}, "Side AB must be greater than 0."},
      {"zero diagonal", {"10", "10", "10", "10"}, {D{0, 2, "0"}}, QString::fromUtf8("Diagonal A → C must be greater than 0.")},
      // 1 + 1 < 5: Heron's formula gives NaN.
      {"triangle that cannot close", {"1", "1", "5"}, {}, Calc::kNotAPlot},
      {"diagonal longer than two sides", {"10", "10", "10", "10"}, {D{0, 2, "25"}}, Calc::kNotAPlot},
      // Exactly flat: an area of 0 is no plot either.
      {"flat triangle", {"1", "1", "2"}, {}, Calc::kNotAPlot},
      {"diagonals not a fan", {"1", "1", "1", "1", "1", "1"}, {D{0, 2, "1"}, D{2, 4, "1"}, D{4, 0, "1"}}, Calc::kUnsolvable},
  };
  for (const Case& c : cases) {
    const auto outcome = Calc::calculate(c.sides, c.diagonals);
    // A refusal is both a message and no result, so the two are checked together.
    EXPECT_FALSE(outcome.result) << c.name;
    EXPECT_EQ(outcome.message, c.message) << c.name;
  }
}

}  // namespace
}  // namespace zemlora

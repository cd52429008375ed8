/*
 * Checks the area calculators for rectangles, squares, right triangles and three-sided (Heron)
 * triangles, plus the reader for the number of shapes. Each test follows the same path: typed
 * texts and a feet-per-unit factor go into calculate, which gives one area per shape and their
 * total, and that result goes on to the screen rows, the history entry or the report. The typed
 * sides are passed again next to the result because the input lines quote them as written. Numbers
 * are compared as formatted text, so wording, spacing and rounding are fixed here along with the
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "core/calculators/form_count.h"
#include "core/calculators/heron_calculation.h"
#include "core/calculators/rectangle_calculation.h"
#include "core/calculators/right_triangle_calculation.h"
#include "core/calculators/square_calculation.h"

using namespace zemlora;

namespace {

// A fixed moment instead of the current time, so that the timestamp stored in a history entry can
// be compared exactly.
const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 7));

// Puts the grand total behind the shape areas, so the list is one longer than the number of
// shapes. Two-decimal text avoids comparing doubles bit by bit: 156.25 and 100 become "156.25" and
// "100.00".
QStringList totals(const FormAreas& result) {
  QStringList texts;
  for (double area : result.areas) texts.append(QString::number(area, 'f', 2));
  texts.append(QString::number(result.total, 'f', 2));
  return texts;
}

TEST(FormCount, ReadsWholePositiveNumbersAndCapsAtTwenty) {
  struct Case { const char* text; int count; bool capped; };
  // Blanks around a number are ignored, but the rest must be a whole positive number: "2.5" gives
  // 0, not 2. A number too long for an integer type still counts as too many and gives 20 with the
  // capped flag, while exactly 20 is accepted without the flag.
  const Case cases[] = {
      {"3", 3, false}, {" 20 ", 20, false}, {"25", 20, true}, {"99999999999999999999999", 20, true},
      {"0", 0, false}, {"-2", 0, false}, {"2.5", 0, false}, {"abc", 0, false}, {"", 0, false}, {"+", 0, false},
  };
  for (const Case& c : cases) {
    const auto reading = FormCount::read(QString::fromUtf8(c.text));
    EXPECT_EQ(reading.count, c.count) << c.text;
    EXPECT_EQ(reading.capped, c.capped) << c.text;
  }
}

TEST(RectangleCalculation, AreasTotalsAndUnits) {
  // One good rectangle and four unusable ones: an empty side, a NaN, a value beyond the range of
  // double and a negative side. An unusable row yields 0 but keeps its place, so that row numbers
  // still match the inputs and the total stays finite.
  const QList<RectangleCalculation::Sides> rects = {{"12", "10"}, {"", "5"}, {"NaN", "3"}, {"1e400", "2"}, {"-4", "4"}};
  EXPECT_EQ(totals(RectangleCalculation::calculate(rects, 1)),
            QStringList({"120.00", "0.00", "0.00", "0.00", "0.00", "120.00"}));
  // Each side converted before multiplying: 36 × 30.
  EXPECT_EQ(RectangleCalculation::calculate({{"12", "10"}}, 3).total, 1080);
  // No shapes give an empty list of areas, not a single zero row.
  EXPECT_EQ(RectangleCalculation::calculate({}, 1).areas.size(), 0);
}

TEST(RectangleCalculation, HistoryAndReportLines) {
  const QList<RectangleCalculation::Sides> rects = {{"12", "10"}, {"", "abc"}};
  const FormAreas result = RectangleCalculation::calculate(rects, 1);
  const auto entry = RectangleCalculation::historyEntry(rects, result, false, kNow);
  EXPECT_EQ(entry.screenName, "Rectangle Area");
  // History inputs repeat the typed text even where it could not be used, so the second rectangle
  // shows an empty length and "abc" beside its area of 0.00.
  EXPECT_EQ(entry.inputs, QStringList({"Rectangle 1: Length=12, Width=10", "Rectangle 2: Length=, Width=abc"}));
  EXPECT_EQ(entry.results, QStringList({"Rectangle 1: 120.00 sq.ft", "Rectangle 2: 0.00 sq.ft",
                                        "Total Area: 120.00 sq.ft"}));
  EXPECT_EQ(entry.timestamp, kNow);
  EXPECT_FALSE(entry.batwaraRaw);
  // The screen rows translate the unit in Hindi. The Hindi history below translates the labels but
  // keeps "sq.ft", so the two texts cannot be built from one shared string.
  EXPECT_EQ(RectangleCalculation::resultRows(result, true)[0], QStringLiteral("आयत 1: 120.00 वर्ग फुट"));

  const auto hindi = RectangleCalculation::historyEntry(rects, result, true, kNow);
  EXPECT_EQ(hindi.inputs[0], QStringLiteral("आयत 1: लंबाई=12, चौड़ाई=10"));
  EXPECT_EQ(hindi.results.last(), QStringLiteral("कुल क्षेत्रफल: 120.00 sq.ft"));

  // The report gets the total as a plain number and rebuilds its input lines from the typed sides.
  // In English these must equal the history's input lines.
  const auto report = RectangleCalculation::report(rects, result.total, false);
  EXPECT_EQ(report.calculationLines, entry.inputs);
  EXPECT_EQ(report.totalArea, "120.00 sq.ft");
  EXPECT_EQ(report.rakba, "120.00 sq.ft");
}

TEST(RectangleCalculation, CalculatingBeforeGenerateSavesTheTotalAlone) {
  const FormAreas result = RectangleCalculation::calculate({}, 1);
  const auto entry = RectangleCalculation::historyEntry({}, result, false, kNow);
  EXPECT_TRUE(entry.inputs.isEmpty());
  // The total line is written even when there are no shape lines before it.
  EXPECT_EQ(entry.results, QStringList({"Total Area: 0.00 sq.ft"}));
}

TEST(SquareCalculation, AreasAndTheDoubledHistoryValue) {
  const QStringList sides = {"10", "word", "", "0", "-4", "12.5"};
  const FormAreas result = SquareCalculation::calculate(sides, 1);
  EXPECT_EQ(totals(result), QStringList({"100.00", "0.00", "0.00", "0.00", "0.00", "156.25", "256.25"}));
  const auto entry = SquareCalculation::historyEntry(sides, result, false, kNow);
  EXPECT_EQ(entry.screenName, "Square Area");
  EXPECT_EQ(entry.inputs[0], "Square 1: Side = 10");
  EXPECT_EQ(entry.inputs[5], "Square 6: Side = 12.5");
  // The square's history line states the same area twice. The Hindi check below tells the two
  // halves apart: the first carries the translated unit, the second stays in "sq.ft".
  EXPECT_EQ(entry.results[0], "Square 1: 100.00 sq.ft / 100.00 sq.ft");
  EXPECT_EQ(entry.results.last(), "Total Area: 256.25 sq.ft");
  const auto hindi = SquareCalculation::historyEntry(sides, result, true, kNow);
  EXPECT_EQ(hindi.results[0], QStringLiteral("वर्ग 1: 100.00 वर्ग फुट / 100.00 sq.ft"));
  EXPECT_EQ(hindi.inputs[0], QStringLiteral("वर्ग 1: भुजा = 10"));
  // The report has no blanks round the sign.
  EXPECT_EQ(SquareCalculation::report(sides, result.total, false).calculationLines[5], "Square 6: Side=12.5");
  EXPECT_EQ(SquareCalculation::report(sides, result.total, true).calculationLines[0], QStringLiteral("वर्ग 1: भुजा=10"));
  // The factor applies to the side before squaring: 2 × 3 = 6, and 6 × 6 = 36. Applied once to the
  // finished area it would give 12.
  EXPECT_EQ(SquareCalculation::calculate({"2"}, 3).total, 36);
}

TEST(RightTriangleCalculation, AreasAndLines) {
  // The second triangle has no height, so its area is 0 while its line still appears in inputs and
  // results.
  const QList<RightTriangleCalculation::Sides> triangles = {{"10", "6"}, {"4", ""}};
  const FormAreas result = RightTriangleCalculation::calculate(triangles, 1);
  EXPECT_EQ(totals(result), QStringList({"30.00", "0.00", "30.00"}));
  // Both legs are converted first: 20 × 12 / 2 = 120.
  EXPECT_EQ(RightTriangleCalculation::calculate({{"10", "6"}}, 2).total, 120);
  const auto entry = RightTriangleCalculation::historyEntry(triangles, result, false, kNow);
  EXPECT_EQ(entry.screenName, "Right Angle Triangle");
  EXPECT_EQ(entry.inputs, QStringList({"Triangle 1: Base=10, Height=6", "Triangle 2: Base=4, Height="}));
  EXPECT_EQ(entry.results, QStringList({"Triangle 1: 30.00 sq.ft", "Triangle 2: 0.00 sq.ft", "Total Area: 30.00 sq.ft"}));
  const auto report = RightTriangleCalculation::report(triangles, result.total, true);
  EXPECT_EQ(report.calculationLines[0], QStringLiteral("त्रिभुज 1: आधार=10, ऊँचाई=6"));
  // An empty report still carries a formatted total, "0.00 sq.ft", next to its empty list of
  // lines.
  const auto empty = RightTriangleCalculation::report({}, 0, false);
  EXPECT_TRUE(empty.calculationLines.isEmpty());
  EXPECT_EQ(empty.totalArea, "0.00 sq.ft");
}

TEST(HeronCalculation, WorkedExamples) {
  struct Case { const char* a; const char* b; const char* c; double feet; const char* area; };
  // For 5, 5, 5 the half perimeter is 7.5 and the area √(7.5 × 2.5³) ≈ 10.83. Sides 1, 1, 5 cannot
  // close, which makes the product under the root negative, and the result must be 0 rather than
  // NaN. The row with -3 needs a check of the sides themselves: with half perimeter 3 the product
  // is 3 × 6 × -1 × -2 = 36, so the formula alone would give 6.00.
  const Case cases[] = {
      {"3", "4", "5", 1, "6.00"},   {"5", "5", "5", 1, "10.83"}, {"1", "2", "3", 1, "0.00"},  // flat
      {"1", "1", "5", 1, "0.00"},   {"-3", "4", "5", 1, "0.00"}, {"", "4", "5", 1, "0.00"},
      {"1", "1", "1", 3, "3.90"},
  };
  for (const Case& c : cases) {
    // The last case converts sides of 1 to 3 feet each, giving √3 / 4 × 9 ≈ 3.90.
    const FormAreas result = HeronCalculation::calculate({{c.a, c.b, c.c}}, c.feet);
    EXPECT_EQ(HeronCalculation::resultRows(result, false)[0], QStringLiteral("Triangle 1: ") + c.area + " sq.ft")
        << c.a << " " << c.b << " " << c.c;
  }
}

TEST(HeronCalculation, HistoryAndReport) {
  const QList<HeronCalculation::Sides> triangles = {{"3", "4", "5"}, {"1", "1", "5"}};
  const FormAreas result = HeronCalculation::calculate(triangles, 1);
  const auto entry = HeronCalculation::historyEntry(triangles, result, true, kNow);
  EXPECT_EQ(entry.screenName, QStringLiteral("हेरॉन त्रिभुज"));
  EXPECT_EQ(entry.inputs[0], QStringLiteral("त्रिभुज 1: A=3, B=4, C=5"));
  EXPECT_EQ(entry.results, QStringList({QStringLiteral("त्रिभुज 1: 6.00 sq.ft"), QStringLiteral("त्रिभुज 2: 0.00 sq.ft"),
                                        QStringLiteral("कुल क्षेत्रफल: 6.00 sq.ft")}));
  EXPECT_EQ(HeronCalculation::report(triangles, result.total, false).calculationLines,
            QStringList({"Triangle 1: A=3, B=4, C=5", "Triangle 2: A=1, B=1, C=5"}));
  EXPECT_EQ(HeronCalculation::historyEntry({}, HeronCalculation::calculate({}, 1), false, kNow).results,
            QStringList({"Total Area: 0.00 sq.ft"}));
}

}  // namespace

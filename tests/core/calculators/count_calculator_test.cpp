/*
 * Pins down the arithmetic and the exact texts of the rectangle, square, right triangle and Heron
 * calculators, which share one interface. Figures go in as typed text, one row per shape;
 * `calculate` turns them into one area per row and a total, and that result is then handed to the
 * history, row and report functions together with the same figures. The number after the figures
 * is the feet in one length unit, so areas come out in square feet whatever unit was typed. A row
 * that cannot be computed keeps its place with area zero, which keeps the numbering of inputs and
 * results in step.
 */
#include <gtest/gtest.h>

#include "core/calculators/count_calculator.h"
#include "core/calculators/form_count.h"

using namespace zemlora;

namespace {

const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 7));
const QString kFeet = QStringLiteral("ft");
using Figures = CountCalculator::Figures;
const CountCalculator& kRectangle = CountCalculator::rectangle();
const CountCalculator& kSquare = CountCalculator::square();
const CountCalculator& kRightTriangle = CountCalculator::rightTriangle();
const CountCalculator& kHeron = CountCalculator::heron();

// Lists the areas in row order with the total last, at two decimals, so one comparison covers both
// the values and the number of rows.
QStringList totals(const FormAreas& result) {
  QStringList texts;
  for (double area : result.areas) texts.append(QString::number(area, 'f', 2));
  texts.append(QString::number(result.total, 'f', 2));
  return texts;
}

TEST(FormCount, ReadsWholePositiveNumbersAndCapsAtTwenty) {
  struct Case { const char* text; int count; bool capped; };
  // Blanks round the number are ignored, and 20 itself does not count as capped. The long digit
  // string fits no integer type, yet it has to read as too many and not as unreadable, which would
  // give 0. A fraction is refused, not rounded: 2.5 gives 0.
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

TEST(RectangleCalculator, AreasTotalsAndUnits) {
  // Besides the good row there is a blank side, a text that number parsing may accept as
  // not-a-number, a value beyond the range of a double, and a negative side. Any of these reaching
  // the sum would spoil the total of 120.
  const Figures rects = {{"12", "10"}, {"", "5"}, {"NaN", "3"}, {"1e400", "2"}, {"-4", "4"}};
  EXPECT_EQ(totals(kRectangle.calculate(rects, 1)),
            QStringList({"120.00", "0.00", "0.00", "0.00", "0.00", "120.00"}));
  // Each side converted before multiplying: 36 × 30.
  EXPECT_EQ(kRectangle.calculate({{"12", "10"}}, 3).total, 1080);
  EXPECT_EQ(kRectangle.calculate({}, 1).areas.size(), 0);
}

TEST(RectangleCalculator, HistoryAndReportLines) {
  const Figures rects = {{"12", "10"}, {"", "abc"}};
  const FormAreas result = kRectangle.calculate(rects, 1);
  const auto entry = kRectangle.historyEntry(rects, result, kFeet, Language::English, kNow);
  EXPECT_EQ(entry.screenName, "Rectangle Area");
  // The inputs are kept as typed, blank and `abc` included, although that row counts as zero.
  EXPECT_EQ(entry.inputs, QStringList({"Rectangle 1: Length=12, Width=10", "Rectangle 2: Length=, Width=abc"}));
  EXPECT_EQ(entry.results, QStringList({"Rectangle 1: 120.00 sq.ft", "Rectangle 2: 0.00 sq.ft",
                                        "Total Area: 120.00 sq.ft"}));
  EXPECT_EQ(entry.timestamp, kNow);
  EXPECT_FALSE(entry.batwaraRaw);
  // The rows on screen translate the unit, while the total in the Hindi history entry below keeps
  // `sq.ft`.
  EXPECT_EQ(kRectangle.resultRows(result, Language::Hindi)[0], QStringLiteral("आयत 1: 120.00 वर्ग फुट"));

  const auto hindi = kRectangle.historyEntry(rects, result, kFeet, Language::Hindi, kNow);
  EXPECT_EQ(hindi.inputs[0], QStringLiteral("आयत 1: लंबाई=12, चौड़ाई=10"));
  EXPECT_EQ(hindi.results.last(), QStringLiteral("कुल क्षेत्रफल: 120.00 sq.ft"));

  // The report takes the total as an argument and does not add up the figures again.
  const auto report = kRectangle.report(rects, kFeet, result.total, Language::English);
  EXPECT_EQ(report.calculationLines, entry.inputs);
  EXPECT_EQ(report.totalArea, "120.00 sq.ft");
  EXPECT_EQ(report.rakba, "120.00 sq.ft");
}

// With no rows there are no input lines, but an entry with a zero total is still produced.
TEST(RectangleCalculator, CalculatingBeforeGenerateSavesTheTotalAlone) {
  const FormAreas result = kRectangle.calculate({}, 1);
  const auto entry = kRectangle.historyEntry({}, result, kFeet, Language::English, kNow);
  EXPECT_TRUE(entry.inputs.isEmpty());
  EXPECT_EQ(entry.results, QStringList({"Total Area: 0.00 sq.ft"}));
}

TEST(SquareCalculator, AreasAndTheDoubledHistoryValue) {
  const Figures sides = {{"10"}, {"word"}, {""}, {"0"}, {"-4"}, {"12.5"}};
  const FormAreas result = kSquare.calculate(sides, 1);
  // 12.5 squared is 156.25, and with the 100 of the first side the total is 256.25.
  EXPECT_EQ(totals(result), QStringList({"100.00", "0.00", "0.00", "0.00", "0.00", "156.25", "256.25"}));
  const auto entry = kSquare.historyEntry(sides, result, kFeet, Language::English, kNow);
  EXPECT_EQ(entry.screenName, "Square Area");
  EXPECT_EQ(entry.inputs[0], "Square 1: Side = 10");
  EXPECT_EQ(entry.inputs[5], "Square 6: Side = 12.5");
  // A square's history line gives its area twice. In Hindi the first carries the translated unit
  // and the second stays `sq.ft`, so the two halves differ there.
  EXPECT_EQ(entry.results[0], "Square 1: 100.00 sq.ft / 100.00 sq.ft");
  EXPECT_EQ(entry.results.last(), "Total Area: 256.25 sq.ft");
  const auto hindi = kSquare.historyEntry(sides, result, kFeet, Language::Hindi, kNow);
  EXPECT_EQ(hindi.results[0], QStringLiteral("वर्ग 1: 100.00 वर्ग फुट / 100.00 sq.ft"));
  EXPECT_EQ(hindi.inputs[0], QStringLiteral("वर्ग 1: भुजा = 10"));
  // The report has no blanks round the sign.
  EXPECT_EQ(kSquare.report(sides, kFeet, result.total, Language::English).calculationLines[5], "Square 6: Side=12.5");
  EXPECT_EQ(kSquare.report(sides, kFeet, result.total, Language::Hindi).calculationLines[0], QStringLiteral("वर्ग 1: भुजा=10"));
  // The side is converted before squaring: 2 × 3 is 6, and 6 × 6 is 36. Converting the area once
  // by 3 would give 12.
  EXPECT_EQ(kSquare.calculate({{"2"}}, 3).total, 36);
}

TEST(RightTriangleCalculator, AreasAndLines) {
  const Figures triangles = {{"10", "6"}, {"4", ""}};
  const FormAreas result = kRightTriangle.calculate(triangles, 1);
  // Half of 10 × 6 is 30; the triangle without a height stays in the list as zero.
  EXPECT_EQ(totals(result), QStringList({"30.00", "0.00", "30.00"}));
  // Two feet per unit make the sides 20 and 12, so the area grows fourfold to 120.
  EXPECT_EQ(kRightTriangle.calculate({{"10", "6"}}, 2).total, 120);
  const auto entry = kRightTriangle.historyEntry(triangles, result, kFeet, Language::English, kNow);
  EXPECT_EQ(entry.screenName, "Right Angle Triangle");
  EXPECT_EQ(entry.inputs, QStringList({"Triangle 1: Base=10, Height=6", "Triangle 2: Base=4, Height="}));
  EXPECT_EQ(entry.results, QStringList({"Triangle 1: 30.00 sq.ft", "Triangle 2: 0.00 sq.ft", "Total Area: 30.00 sq.ft"}));
  const auto report = kRightTriangle.report(triangles, kFeet, result.total, Language::Hindi);
  EXPECT_EQ(report.calculationLines[0], QStringLiteral("त्रिभुज 1: आधार=10, ऊँचाई=6"));
  const auto empty = kRightTriangle.report({}, kFeet, 0, Language::English);
  EXPECT_TRUE(empty.calculationLines.isEmpty());
  EXPECT_EQ(empty.totalArea, "0.00 sq.ft");
}

TEST(HeronCalculator, WorkedExamples) {
  struct Case { const char* a; const char* b; const char* c; double feet; const char* area; };
  // For 3, 4, 5 the half perimeter is 6, and the root of 6 × 3 × 2 × 1 is 6. Sides 1, 2, 3 make
  // one factor zero. Sides 1, 1, 5 make the product negative, and the result has to be 0.00, not
  // the root's not-a-number. The last case has sides of 3 feet after conversion: the root of 4.5 ×
  // 1.5 × 1.5 × 1.5 is about 3.897, shown as 3.90.
  const Case cases[] = {
      {"3", "4", "5", 1, "6.00"},   {"5", "5", "5", 1, "10.83"}, {"1", "2", "3", 1, "0.00"},  // flat
      {"1", "1", "5", 1, "0.00"},   {"-3", "4", "5", 1, "0.00"}, {"", "4", "5", 1, "0.00"},
      {"1", "1", "1", 3, "3.90"},
  };
  for (const Case& c : cases) {
    const FormAreas result = kHeron.calculate({{c.a, c.b, c.c}}, c.feet);
    EXPECT_EQ(kHeron.resultRows(result, Language::English)[0], QStringLiteral("Triangle 1: ") + c.area + " sq.ft")
        << c.a << " " << c.b << " " << c.c;
  }
}

TEST(HeronCalculator, HistoryAndReport) {
  // The second triangle cannot close, since 1 + 1 is less than 5; it is still listed with its
  // sides and a zero area.
  const Figures triangles = {{"3", "4", "5"}, {"1", "1", "5"}};
  const FormAreas result = kHeron.calculate(triangles, 1);
  const auto entry = kHeron.historyEntry(triangles, result, kFeet, Language::Hindi, kNow);
  EXPECT_EQ(entry.screenName, QStringLiteral("हेरॉन त्रिभुज"));
  EXPECT_EQ(entry.inputs[0], QStringLiteral("त्रिभुज 1: A=3, B=4, C=5"));
  EXPECT_EQ(entry.results, QStringList({QStringLiteral("त्रिभुज 1: 6.00 sq.ft"), QStringLiteral("त्रिभुज 2: 0.00 sq.ft"),
                                        QStringLiteral("कुल क्षेत्रफल: 6.00 sq.ft")}));
  EXPECT_EQ(kHeron.report(triangles, kFeet, result.total, Language::English).calculationLines,
            QStringList({"Triangle 1: A=3, B=4, C=5", "Triangle 2: A=1, B=1, C=5"}));
  // With no triangles, the entry holds the total line alone.
  EXPECT_EQ(kHeron.historyEntry({}, kHeron.calculate({}, 1), kFeet, Language::English, kNow).results,
            QStringList({"Total Area: 0.00 sq.ft"}));
}

// Lengths typed in another unit than feet say so in the fields, the history and the report, as
// the parallel plot does; the areas stay square feet.
TEST(CountCalculators, NameALengthUnitOtherThanFeet) {
  struct Case {
    const CountCalculator* calculator;
    Figures figures;
    QStringList hints;
    QStringList historyInputs;
    QStringList reportLines;
    const char* total;
  };
  // At 3 feet per Gaj the sides become 30 × 30 for the rectangle and square, 30 and 18 for the
  // right triangle (half of 540 is 270), and 9, 12, 15 for Heron (54). The rectangle's blank
  // length shows that the unit follows a typed value and is left off an empty one. The square
  // differs between history and report in the blanks round its sign.
  const Case cases[] = {
      {&kRectangle, {{"10", "10"}, {"", "5"}}, {"Length, Gaj", "Width, Gaj"},
       {"Rectangle 1: Length=10 Gaj, Width=10 Gaj", "Rectangle 2: Length=, Width=5 Gaj"},
       {"Rectangle 1: Length=10 Gaj, Width=10 Gaj", "Rectangle 2: Length=, Width=5 Gaj"}, "Total Area: 900.00 sq.ft"},
      {&kSquare, {{"10"}}, {"Side length, Gaj"}, {"Square 1: Side = 10 Gaj"}, {"Square 1: Side=10 Gaj"},
       "Total Area: 900.00 sq.ft"},
      {&kRightTriangle, {{"10", "6"}}, {"Base, Gaj", "Height, Gaj"}, {"Triangle 1: Base=10 Gaj, Height=6 Gaj"},
       {"Triangle 1: Base=10 Gaj, Height=6 Gaj"}, "Total Area: 270.00 sq.ft"},
      {&kHeron, {{"3", "4", "5"}}, {"Side A, Gaj", "Side B, Gaj", "Side C, Gaj"},
       {"Triangle 1: A=3 Gaj, B=4 Gaj, C=5 Gaj"}, {"Triangle 1: A=3 Gaj, B=4 Gaj, C=5 Gaj"}, "Total Area: 54.00 sq.ft"},
  };
  for (const Case& c : cases) {
    const CountCalculator& calculator = *c.calculator;
    const FormAreas result = calculator.calculate(c.figures, 3);
    const auto entry = calculator.historyEntry(c.figures, result, "Gaj", Language::English, kNow);
    EXPECT_EQ(calculator.fieldHints(Language::English, "Gaj"), c.hints) << c.total;
    EXPECT_EQ(entry.inputs, c.historyInputs);
    EXPECT_EQ(entry.results.last(), c.total);
    const ReportLines report = calculator.report(c.figures, "Gaj", result.total, Language::English);
    EXPECT_EQ(report.calculationLines, c.reportLines);
    // The history's total line and the report's bare total have to agree, so the same expected
    // text serves both.
    EXPECT_EQ(QStringLiteral("Total Area: ") + report.totalArea, c.total);
    // Feet are not named: the lines stay as they always were.
    EXPECT_EQ(calculator.fieldHints(Language::English, kFeet), calculator.fieldHints(Language::English, QString()));
    // Removing the unit suffix from the Gaj hints has to give the feet hints, so the suffix is the
    // sole difference.
    EXPECT_EQ(calculator.fieldHints(Language::English, kFeet), calculator.fieldHints(Language::English, "Gaj").replaceInStrings(", Gaj", ""));
    EXPECT_FALSE(calculator.historyEntry(c.figures, result, kFeet, Language::English, kNow).inputs.join(' ').contains("ft"));
  }
  // The unit name is inserted as the caller passed it: the Hindi texts translate the field names
  // but leave `Gaj` alone.
  EXPECT_EQ(kRectangle.fieldHints(Language::Hindi, "Gaj"),
            QStringList({QStringLiteral("लंबाई, Gaj"), QStringLiteral("चौड़ाई, Gaj")}));
  EXPECT_EQ(kSquare.historyEntry({{"7"}}, kSquare.calculate({{"7"}}, 3), "Gaj", Language::Hindi, kNow).inputs[0],
            QStringLiteral("वर्ग 1: भुजा = 7 Gaj"));
}

}  // namespace

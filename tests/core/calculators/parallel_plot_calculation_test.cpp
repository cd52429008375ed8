/*
 * Checks the area of a four-sided plot found by averaging opposite sides and multiplying the two
 * averages. The four typed sides and a feet-per-unit factor go into calculate, which gives either
 * a complete result in feet or nothing at all. A result then feeds the screen rows, the history
 * entry and the report, each with its own wording. The unit name is handed to the last two
 * separately, because typed sides are shown in their own unit while averages and area are in feet.
 */
#include <gtest/gtest.h>

#include "core/calculators/parallel_plot_calculation.h"

using zemlora::Language;
using zemlora::ParallelPlotCalculation;

namespace {

TEST(ParallelPlotCalculation, AminMethod) {
  // The order is east, west, north, south. East and west average to (50 + 48) / 2 = 49, north and
  // south to (30 + 32) / 2 = 31, and 49 × 31 = 1519.
  const ParallelPlotCalculation::Sides sides{"50", "48", "30", "32"};
  const auto result = ParallelPlotCalculation::calculate(sides, 1);
  // The result is optional, so it must be present before it is dereferenced below.
  ASSERT_TRUE(result);
  EXPECT_EQ(ParallelPlotCalculation::resultRows(*result, Language::English),
            QStringList({"Average Length: 49.00 ft", "Average Breadth: 31.00 ft", "Total Area: 1519.00 sq.ft"}));

  const auto entry = ParallelPlotCalculation::historyEntry(sides, *result, QStringLiteral("ft"), Language::English, QDateTime());
  EXPECT_EQ(entry.screenName, "Parallel Plot (Amin Method)");
  // With the unit "ft" the history leaves the typed sides bare, whereas the report below writes
  // the unit after each of them.
  EXPECT_EQ(entry.inputs, QStringList({"East: 50", "West: 48", "North: 30", "South: 32"}));
  EXPECT_EQ(entry.results, QStringList({"Average Length: 49.00 ft", "Average Breadth: 31.00 ft",
                                        "Total Area: 1519.00 sq.ft"}));

  const auto report = ParallelPlotCalculation::report(sides, QStringLiteral("ft"), *result, Language::English);
  EXPECT_EQ(report.calculationLines, QStringList({"East = 50 ft", "West = 48 ft", "North = 30 ft", "South = 32 ft",
                                                  "Average Length = 49.00 ft", "Average Breadth = 31.00 ft"}));
  EXPECT_EQ(report.totalArea, "1519.00 sq.ft");
  EXPECT_EQ(report.rakba, "1519.00 sq.ft");
}

TEST(ParallelPlotCalculation, AnyMissingSideChangesNothing) {
  // Each set spoils a different side in a different way: empty, zero, negative and infinite. One
  // bad side is enough to give no result, unlike the shape calculators that count a bad row as 0.
  for (const ParallelPlotCalculation::Sides& sides :
       {ParallelPlotCalculation::Sides{"", "1", "1", "1"}, ParallelPlotCalculation::Sides{"1", "0", "1", "1"},
        ParallelPlotCalculation::Sides{"1", "1", "-2", "1"}, ParallelPlotCalculation::Sides{"1", "1", "1", "Infinity"}})
    EXPECT_FALSE(ParallelPlotCalculation::calculate(sides, 1));
}

TEST(ParallelPlotCalculation, OtherLengthUnits) {
  const ParallelPlotCalculation::Sides sides{"10", "10", "10", "10"};
  // Each side of 10 becomes 30 feet, so the area is 30 × 30 = 900. Converting the area of 100 by a
  // single factor of 3 would give 300.
  const auto result = ParallelPlotCalculation::calculate(sides, 3);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->length, 30);
  EXPECT_EQ(result->area, 900);
  // The typed sides name the unit they were typed in; the averages are feet.
  const auto report = ParallelPlotCalculation::report(sides, QStringLiteral("yd"), *result, Language::English);
  EXPECT_EQ(report.calculationLines[0], "East = 10 yd");
  EXPECT_EQ(report.calculationLines[4], "Average Length = 30.00 ft");
  EXPECT_EQ(report.totalArea, "900.00 sq.ft");
  // So do the history's input lines; the results stay in feet.
  const auto entry = ParallelPlotCalculation::historyEntry(sides, *result, QStringLiteral("yd"), Language::English, QDateTime());
  EXPECT_EQ(entry.inputs, QStringList({"East: 10 yd", "West: 10 yd", "North: 10 yd", "South: 10 yd"}));
  EXPECT_EQ(entry.results[0], "Average Length: 30.00 ft");
  // The unit name is shown as it was passed in, even among Hindi labels.
  const auto hindi = ParallelPlotCalculation::historyEntry(sides, *result, QStringLiteral("Gaj (Yard)"), Language::Hindi, QDateTime());
  EXPECT_EQ(hindi.inputs[0], QStringLiteral("पूर्व: 10 Gaj (Yard)"));
}

TEST(ParallelPlotCalculation, HindiTexts) {
  const ParallelPlotCalculation::Sides sides{"50", "48", "30", "32"};
  const auto result = *ParallelPlotCalculation::calculate(sides, 1);
  const auto entry = ParallelPlotCalculation::historyEntry(sides, result, QStringLiteral("ft"), Language::Hindi, QDateTime());
  EXPECT_EQ(entry.inputs[0], QStringLiteral("पूर्व: 50"));
  EXPECT_EQ(entry.results[0], QStringLiteral("औसत लंबाई: 49.00 ft"));
  EXPECT_EQ(entry.results[2], QStringLiteral("कुल क्षेत्रफल: 1519.00 sq.ft"));
  const auto report = ParallelPlotCalculation::report(sides, QStringLiteral("ft"), result, Language::Hindi);
  // The report's Hindi word for east differs from the one in the history entry above, so the two
  // label sets must stay separate.
  EXPECT_EQ(report.calculationLines[0], QStringLiteral("पूरब = 50 ft"));
  EXPECT_EQ(report.calculationLines[5], QStringLiteral("औसत चौड़ाई = 31.00 ft"));
  // Screen rows translate the units as well, while the Hindi history keeps "ft" and "sq.ft".
  EXPECT_EQ(ParallelPlotCalculation::resultRows(result, Language::Hindi)[0], QStringLiteral("औसत लंबाई: 49.00 फुट"));
  EXPECT_EQ(ParallelPlotCalculation::resultRows(result, Language::Hindi)[2], QStringLiteral("कुल क्षेत्रफल: 1519.00 वर्ग फुट"));
}

}  // namespace

/*
 * Checks the texts that calculator and history screens show, without building a screen. The
 * converter tests start a unit provider from stored preferences and small unit tables, change its
 * settings, and read names and amounts through a converter over it. The history test feeds one
 * entry to the list model and reads back the finished card.
 */
#include <limits>

#include <gtest/gtest.h>

#include "tables_fixture.h"
#include "core/location_units/provider_unit_converter.h"
#include "core/calculators/unit_result_lines.h"
#include "core/history/history_list_model.h"

namespace zemlora {
namespace {

class ProviderConverter : public ::testing::Test {
protected:
  ProviderConverter() { env.serve(test::smallTables()); }
  // The preferences are written before `env.start()`, so the provider starts with Bihar and three
  // selected units.
  std::unique_ptr<GlobalAreaUnitProvider> startInBihar() {
    env.prefs.setString("selected_country", "IN");
    env.prefs.setString("selected_state", "BR");
    env.prefs.setStringList("selected_units", {"bigha", "kattha", "dhur"});
    return env.start();
  }
  test::UnitsEnv env;
};

TEST_F(ProviderConverter, ListsSelectedUnitsAndSplitsOverMarkedOnes) {
  auto provider = startInBihar();
  {
    ProviderUnitConverter converter(*provider);
    ASSERT_EQ(converter.listedUnitCount(), 3);
    EXPECT_EQ(converter.listedUnitName(1), "Kattha");
    // A Bigha is 27225 square feet in these tables, so index 0 converts to exactly one.
    EXPECT_DOUBLE_EQ(converter.toListedUnit(0, 27225), 1.0);
    // Split display is still off, so there are neither names nor counts, whatever the area.
    EXPECT_TRUE(converter.splitUnitNames().isEmpty());
    EXPECT_TRUE(converter.splitCounts(100).isEmpty());
  }
  // Split display over Bigha and Dhur: both leave the unit-by-unit list.
  ASSERT_TRUE(provider->setSplitMode(true));
  ASSERT_TRUE(provider->setUnitSplit(*provider->getAreaUnitByKey(QString("bigha")), true));
  ASSERT_TRUE(provider->setUnitSplit(*provider->getAreaUnitByKey(QString("dhur")), true));
  // A new converter is made after the settings change. Kattha, unmarked, is all that remains in
  // its list.
  ProviderUnitConverter converter(*provider);
  ASSERT_EQ(converter.listedUnitCount(), 1);
  EXPECT_EQ(converter.listedUnitName(0), "Kattha");
  EXPECT_EQ(converter.splitUnitNames(), (QStringList{"Bigha", "Dhur"}));
  // The area is one Bigha plus 2.5 Dhur of 68.0625 square feet, 27395.15625 in all. The larger
  // unit takes the whole 1, and the remaining 170.15625 goes to the last unit as a fraction with
  // three decimals.
  const UnitResultLines lines = UnitResultLines::build(converter, {27225 + 68.0625 * 2.5}, 27225 + 68.0625 * 2.5, Language::English);
  EXPECT_EQ(lines.splitHeading, "Bigha - Dhur");
  EXPECT_EQ(lines.splitLine, "1 Bigha  2.500 Dhur");

  // Infinity would read "0 Bigha  0.000 Dhur": no split line at all.
  const double infinite = std::numeric_limits<double>::infinity();
  const UnitResultLines overflow = UnitResultLines::build(converter, {infinite}, infinite, Language::English);
  EXPECT_FALSE(overflow.hasSplit());
  // The plain unit line is still built and spells the value out.
  EXPECT_EQ(overflow.units[0].totalLine, "Total Area: Infinity Kattha");
}

TEST_F(ProviderConverter, LengthUnitLabel) {
  auto provider = startInBihar();
  EXPECT_EQ(ProviderUnitConverter::lengthUnitLabel(*provider), "ft");
  ASSERT_TRUE(provider->setMeasuringUnit(*provider->getMeasuringUnitByKey(QString("m"))));
  EXPECT_EQ(ProviderUnitConverter::lengthUnitLabel(*provider), "Meter");
  // This provider is never started, so it has no measuring unit to name and the label falls back
  // to feet.
  GlobalAreaUnitProvider unloaded(env.prefs, env.http, env.settings);
  EXPECT_EQ(ProviderUnitConverter::lengthUnitLabel(unloaded), "ft");
}

TEST(HistoryListModelTexts, CardTextsAndAccessibleText) {
  CalculationHistoryModel e;
  e.screenName = "Square Area";
  e.inputs = {"Square 1: Side = 10"};
  e.results = {"Square 1: 100.00 sq.ft / 100.00 sq.ft", "Total Area: 100.00 sq.ft"};
  // Five past midnight: the 12-hour clock has to show hour 0 as 12 AM.
  e.timestamp = QDateTime(QDate(2025, 3, 5), QTime(0, 5));
  HistoryListModel model;
  model.setEntries({e});
  const HistoryListModel::Card& card = model.card(0);
  EXPECT_EQ(card.title, "📜 Square Area Calculation");
  EXPECT_EQ(card.time, "05 Mar 2025  -  12:05 AM");
  EXPECT_EQ(card.resultsHeading, "Results:");
  // A screen reader gets the whole card as one text, with the headings and the marks before inputs
  // and results.
  EXPECT_EQ(model.data(model.index(0), Qt::AccessibleTextRole).toString(),
            "📜 Square Area Calculation\n05 Mar 2025  -  12:05 AM\nInputs:\n• Square 1: Side = 10\nResults:\n"
            "✓ Square 1: 100.00 sq.ft / 100.00 sq.ft\n✓ Total Area: 100.00 sq.ft");
  model.setLanguage(Language::Hindi);
  // The entries are not set again: changing the language is enough to renew the card texts.
  EXPECT_EQ(model.card(0).resultsHeading, "परिणाम:");
}

}  // namespace
}  // namespace zemlora

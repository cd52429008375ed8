/*
 * Follows a calculation from typed figures to the stored history. The session takes the length
 * unit from the provider, computes in square feet and, on `calculate`, writes an entry stamped by
 * the injected clock; `report` builds lines without writing. The tests read the history back from
 * the same preference store, so they see what was really saved.
 */
#include <gtest/gtest.h>

#include "tables_fixture.h"
#include "core/calculators/calculation_session.h"
#include "core/history/history_storage.h"

namespace zemlora {
namespace {

// The 250 milliseconds matter: the stored timestamps are compared exactly, so losing them would
// fail the tests.
const QDateTime kMorning(QDate(2025, 3, 5), QTime(9, 30, 15, 250));

// A session over the small tables (Bihar, feet unless a test picks another length unit), the
// history in the same preference store, and a clock that reads what the test sets.
class CalculationSessionTest : public ::testing::Test {
protected:
  // The tables and the place have to be set before `env.start()` creates the provider.
  CalculationSessionTest() {
    env.serve(test::smallTables());
    env.prefs.setString("selected_country", "IN");
    env.prefs.setString("selected_state", "BR");
    provider = env.start();
  }
  CalculationSession session() {
    // The clock lambda reads `now` when called, so a test can move the time after the session
    // exists.
    return CalculationSession(*provider, env.prefs, [this] { return now; });
  }
  void useLengthUnit(const char* key) {
    ASSERT_TRUE(provider->setMeasuringUnit(*provider->getMeasuringUnitByKey(QString::fromLatin1(key))));
  }
  QList<CalculationHistoryModel> history() { return HistoryStorage::loadAllHistory(env.prefs).entries; }

  test::UnitsEnv env;
  std::unique_ptr<GlobalAreaUnitProvider> provider;
  QDateTime now = kMorning;
};

TEST_F(CalculationSessionTest, ComputesInTheSelectedUnitAndSavesOneEntryPerPress) {
  CalculationSession calc = session();
  EXPECT_EQ(calc.feetPerUnit(), 1);
  EXPECT_EQ(calc.lengthUnit(), "ft");
  const FormAreas first = calc.calculate(CountCalculator::rectangle(), {{"12", "10"}}, Language::English);
  EXPECT_EQ(first.total, 120);

  useLengthUnit("gaj");
  now = kMorning.addSecs(60);
  // The session was made while feet were selected, yet it answers 3: it follows the provider
  // instead of keeping the unit it began with.
  EXPECT_EQ(calc.feetPerUnit(), 3);
  const FormAreas second = calc.calculate(CountCalculator::rectangle(), {{"12", "10"}}, Language::English);
  // 12 and 10 Gaj are 36 and 30 feet, hence 1080.
  EXPECT_EQ(second.total, 1080);
  calc.calculate(CountCalculator::rectangle(), {{"12", "10"}}, Language::English);  // unchanged, still saved

  const auto entries = history();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[2].timestamp, kMorning);  // newest first, each stamped by the clock
  EXPECT_EQ(entries[1].timestamp, kMorning.addSecs(60));
  EXPECT_EQ(entries[2].inputs, QStringList{"Rectangle 1: Length=12, Width=10"});
  EXPECT_EQ(entries[1].inputs, QStringList{"Rectangle 1: Length=12 Gaj, Width=10 Gaj"});
  EXPECT_EQ(entries[1].results.last(), "Total Area: 1080.00 sq.ft");
}

TEST_F(CalculationSessionTest, ReportsNameTheLengthUnitWithoutSaving) {
  useLengthUnit("m");
  CalculationSession calc = session();
  // The total is passed in by the caller and printed as given, with the English unit even in a
  // Hindi report.
  const ReportLines report = calc.report(CountCalculator::square(), {{"2"}}, 43.06, Language::Hindi);
  EXPECT_EQ(report.calculationLines, QStringList{QStringLiteral("वर्ग 1: भुजा=2 Meter")});
  EXPECT_EQ(report.totalArea, "43.06 sq.ft");
  EXPECT_TRUE(history().isEmpty());
}

TEST_F(CalculationSessionTest, ParallelPlotSavesOnlyACompleteCalculation) {
  useLengthUnit("gaj");
  CalculationSession calc = session();
  // One blank side gives no result, and the history stays empty instead of gaining a zero entry.
  EXPECT_FALSE(calc.calculate(ParallelPlotCalculation::Sides{"10", "", "10", "10"}, Language::English));
  EXPECT_TRUE(history().isEmpty());

  const auto result = calc.calculate(ParallelPlotCalculation::Sides{"10", "10", "10", "10"}, Language::English);
  ASSERT_TRUE(result);
  // Sides of 10 Gaj are 30 feet, and 30 × 30 is 900.
  EXPECT_EQ(result->area, 900);
  const auto entries = history();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].screenName, "Parallel Plot (Amin Method)");
  EXPECT_EQ(entries[0].timestamp, kMorning);
  // History lines join side and value with a colon, report lines with an equals sign.
  EXPECT_EQ(entries[0].inputs.first(), "East: 10 Gaj");
  EXPECT_EQ(calc.report(ParallelPlotCalculation::Sides{"10", "10", "10", "10"}, *result, Language::English).calculationLines[0],
            "East = 10 Gaj");
}

}  // namespace
}  // namespace zemlora

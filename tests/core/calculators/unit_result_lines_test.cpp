/*
 * Checks how areas in square feet are turned into text for local units. The builder asks a
 * converter for two independent sets: listed units, which each get a heading, a row per area and a
 * total line, and split units, which share one line that breaks the total into connected units. A
 * small converter with fixed sizes stands in here, so the expected figures follow from plain
 * division.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/calculators/unit_result_lines.h"

using zemlora::Language;
using zemlora::LocalUnitConverter;
using zemlora::UnitResultLines;

namespace {

// Units of fixed square feet; split counts whole for all but the last unit.
class FakeUnits : public LocalUnitConverter {
public:
  struct Unit { QString name; double sqft; };
  QList<Unit> listed;
  QList<Unit> split;

  int listedUnitCount() const override { return static_cast<int>(listed.size()); }
  QString listedUnitName(int i) const override { return listed[i].name; }
  double toListedUnit(int i, double sqft) const override { return sqft / listed[i].sqft; }
  QStringList splitUnitNames() const override {
    QStringList names;
    for (const Unit& u : split) names.append(u.name);
    return names;
  }
  // Hands the remainder down from unit to unit. With units of 100 and 10, an area of 523.5 gives
  // 5, leaves 23.5, and the last unit takes 2.35. The units must therefore be stored largest
  // first.
  QList<double> splitCounts(double sqft) const override {
    QList<double> counts;
    for (qsizetype i = 0; i < split.size(); ++i) {
      const bool last = i == split.size() - 1;
      // The last unit keeps its fraction, since no smaller unit follows to take the rest.
      const double count = last ? sqft / split[i].sqft : std::floor(sqft / split[i].sqft);
      counts.append(count);
      sqft -= count * split[i].sqft;
    }
    return counts;
  }
};

TEST(UnitResultLines, UnitByUnitWithThreeDecimals) {
  FakeUnits units;
  units.listed = {{"Bigha", 27220}, {"Dhur", 68.0625}};
  // The total is passed separately from the areas. In Bigha, 2722 / 27220 = 0.100 and 4083 / 27220
  // = 0.150; in Dhur, 2722 / 68.0625 ≈ 39.993.
  const auto lines = UnitResultLines::build(units, {2722, 1361, 0}, 4083, Language::English);
  EXPECT_FALSE(lines.hasSplit());
  ASSERT_EQ(lines.units.size(), 2);
  EXPECT_EQ(lines.units[0].heading, "Bigha");
  EXPECT_EQ(lines.units[0].rows, QStringList({"Square 1: 0.100 Bigha", "Square 2: 0.050 Bigha", "Square 3: 0.000 Bigha"}));
  EXPECT_EQ(lines.units[0].totalLine, "Total Area: 0.150 Bigha");
  EXPECT_EQ(lines.units[1].rows[0], "Square 1: 39.993 Dhur");
}

TEST(UnitResultLines, NothingCalculatedShowsZeroTotals) {
  FakeUnits units;
  units.listed = {{"Acre", 43560}};
  units.split = {{"Big", 100}, {"Small", 10}};
  // Without areas there are no rows, but the total line and the split line still appear with
  // zeros.
  const auto lines = UnitResultLines::build(units, {}, 0, Language::Hindi);
  EXPECT_TRUE(lines.units[0].rows.isEmpty());
  EXPECT_EQ(lines.units[0].totalLine, QStringLiteral("कुल क्षेत्रफल: 0.000 Acre"));
  EXPECT_EQ(lines.splitLine, "0 Big  0.000 Small");
}

TEST(UnitResultLines, ANonFiniteTotalHasNoSplitLine) {
  FakeUnits units;
  units.listed = {{"Acre", 43560}};
  units.split = {{"Big", 100}, {"Small", 10}};
  // Infinity and NaN cannot be divided into whole counts, so the split part is dropped as a whole
  // while the listed units keep their lines.
  for (double total : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    const auto lines = UnitResultLines::build(units, {total}, total, Language::English);
    EXPECT_FALSE(lines.hasSplit()) << total;
    EXPECT_TRUE(lines.splitLine.isEmpty()) << total;
    ASSERT_EQ(lines.units.size(), 1);  // the unit-by-unit lines say what the value is
    EXPECT_TRUE(lines.units[0].totalLine.startsWith("Total Area: ")) << total;
  }
  // Size alone is no reason to drop the split: a huge but finite total keeps its heading.
  EXPECT_EQ(UnitResultLines::build(units, {}, 1e300, Language::English).splitHeading, "Big - Small");
}

TEST(UnitResultLines, SplitOverConnectedUnits) {
  FakeUnits units;
  units.split = {{"Big", 100}, {"Small", 10}};
  const auto lines = UnitResultLines::build(units, {523.5}, 523.5, Language::English);
  EXPECT_EQ(lines.splitHeading, "Big - Small");
  // Whole counts have no decimals, the last one has three, and two blanks separate the parts.
  EXPECT_EQ(lines.splitLine, "5 Big  2.350 Small");
  EXPECT_TRUE(lines.units.isEmpty());  // only split units: nothing unit by unit
}

}  // namespace

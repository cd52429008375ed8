/*
 * Checks how area units are sized, ordered and used to split an area in square feet. An
 * AreaUnitArithmetic is built over an optional size table, and its conversions, sorting and
 * splitting all rest on the size that unitSqft() picks for a unit. Splitting also rests on
 * wholeUnits(), which turns a quotient into a count and is tested on its own. Expected values come
 * from a small Patna table in which some units are left out on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QStringList>

#include "core/location_units/area_unit_arithmetic.h"

namespace zemlora {
namespace {

// The key doubles as the name. Passing nullopt makes a unit with no size of its own, which counts
// as one square foot when the table has no entry either.
AreaUnitPtr unit(const char* key, std::optional<double> fixedSqft) {
  return std::make_shared<const AreaUnitModel>(AreaUnitModel{key, key, fixedSqft, false});
}

QStringList keysOf(const std::vector<AreaUnitPtr>& units) {
  QStringList keys;
  for (const AreaUnitPtr& u : units) keys << u->key;
  return keys;
}

// Patna's sizes, with an entry for a unit that has no size of its own.
UnitSizeModel patna() { return UnitSizeModel{"patna", "Patna", {{"bigha", 27225}, {"kattha", 1361.25}, {"tiny", 27.225}}}; }

TEST(AreaUnitArithmetic, SizeIsTheTableEntryElseTheUnitsOwnElseOne) {
  const UnitSizeModel table = patna();
  struct Case {
    const char* what;
    const UnitSizeModel* table;
    AreaUnitPtr unit;
    double sqft;
  };
  const std::vector<Case> cases = {
      {"entry wins over the unit's size", &table, unit("kattha", 1742.4), 1361.25},
      {"entry for a unit without size", &table, unit("tiny", std::nullopt), 27.225},
      {"no entry: the unit's size", &table, unit("dhur", 68.0625), 68.0625},
      {"no entry, no size", &table, unit("plain", std::nullopt), 1},
      {"no table: the unit's size", nullptr, unit("kattha", 1742.4), 1742.4},
      {"no table, no size", nullptr, unit("plain", std::nullopt), 1},
  };
  for (const Case& c : cases) {
    const AreaUnitArithmetic arithmetic(c.table);
    EXPECT_DOUBLE_EQ(arithmetic.unitSqft(*c.unit), c.sqft) << c.what;
    // Conversion divides by the size found above: with the table, 1000 square feet are 1000 /
    // 1361.25, about 0.735 Kattha; without it the divisor is 1742.4.
    EXPECT_DOUBLE_EQ(arithmetic.convertSqftToUnit(*c.unit, 1000), 1000 / c.sqft) << c.what;
  }
  EXPECT_NEAR(AreaUnitArithmetic(&table).convertSqftToUnit(*unit("tiny", std::nullopt), 1000), 36.730945821854912,
              1e-12);
}

TEST(AreaUnitArithmetic, OrdersLargestFirstByTheTablesSizes) {
  const UnitSizeModel table = patna();
  // The table makes kattha larger than the unit's own size says; equal sizes keep list order.
  const std::vector<AreaUnitPtr> units = {unit("dhur", 68.0625), unit("kattha", 1.0), unit("a", 68.0625),
                                          unit("plain", std::nullopt), unit("bigha", 27225)};
  // By the table kattha counts as 1361.25 and not its own 1.0, which puts it before dhur and a,
  // both 68.0625. A unit without any size sorts as 1.
  EXPECT_EQ(keysOf(AreaUnitArithmetic(&table).sortedBySize(units)), (QStringList{"bigha", "kattha", "dhur", "a", "plain"}));
  // Without a table kattha falls back to 1.0 and ties with plain, which also counts as 1. The list
  // has kattha first, so it stays first.
  EXPECT_EQ(keysOf(AreaUnitArithmetic().sortedBySize(units)), (QStringList{"bigha", "dhur", "a", "kattha", "plain"}));
}

TEST(AreaUnitArithmetic, SplitsWholeCountsAndTheRestInTheLast) {
  const UnitSizeModel table = patna();
  const AreaUnitArithmetic arithmetic(&table);
  // The sizes of 1.0 would give absurd counts if they were used. The table overrides them for
  // bigha and kattha, while dhur has no entry there and keeps 68.0625.
  const std::vector<AreaUnitPtr> units = {unit("bigha", 1.0), unit("kattha", 1.0), unit("dhur", 68.0625)};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double sqft;
    double bigha, kattha, dhur;
  };
  // Second case: 27224 holds no Bigha, then 27224 / 1361.25 = 19.999 gives 19 Kattha, and the
  // remaining 1360.25 square feet are about 19.985 Dhur.
  const std::vector<Case> cases = {
      {2 * 27225 + 3 * 1361.25 + 10 * 68.0625, 2, 3, 10},
      {27225 - 1, 0, 19, (1361.25 - 1) / 68.0625},  // just under one Bigha stays under it
      {1361.25 * 20, 1, 0, 0},
      {0, 0, 0, 0},
      {-5, 0, 0, 0},                       // nothing below zero
      {std::nan(""), 0, 0, 0},             // an area that is no number splits as nothing
      {inf, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const AreaUnitArithmetic::Split split = arithmetic.split(units, c.sqft);
    ASSERT_EQ(split.size(), 3u) << c.sqft;
    EXPECT_EQ(keysOf({split[0].first, split[1].first, split[2].first}), (QStringList{"bigha", "kattha", "dhur"}));
    // Counts before the last unit are whole and compared exactly. The last one carries what the
    // subtractions left, so it gets a tolerance.
    EXPECT_EQ(split[0].second, c.bigha) << c.sqft;
    EXPECT_EQ(split[1].second, c.kattha) << c.sqft;
    EXPECT_NEAR(split[2].second, c.dhur, 1e-6) << c.sqft;
  }
  EXPECT_TRUE(arithmetic.split({}, 100).empty());
  // A lone unit is also the last one, so it keeps its fraction: 2041.875 / 1361.25 = 1.5.
  const AreaUnitArithmetic::Split single = arithmetic.split({unit("kattha", 1.0)}, 2041.875);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_DOUBLE_EQ(single[0].second, 1.5);
}

TEST(AreaUnitArithmetic, WholeUnitsForgiveARoundingHairButNeverAddAUnit) {
  struct Case {
    const char* what;
    double quotient;
    double whole;
  };
  // The tolerance cannot be purely relative: 999.9999995 is 5e-10 of its value short and rounds
  // up, while 4999999.999 is only 2e-10 short and must stay down. Counts such as ten billion also
  // exceed a 32-bit integer.
  const std::vector<Case> cases = {
      {"rounding hair below three", 3 * 1361.25 / 1361.25, 3},
      {"a hair below three", 2.9999999999, 3},
      {"a rounding hair below a thousand", 999.9999995, 1000},
      {"one step below a billion", std::nextafter(1e9, 0.0), 1e9},
      {"plainly below", 18.9999, 18},
      {"a billion and a half", 1.5e9, 1500000000},
      {"ten billion", 1e10, 1e10},
      {"half a unit over ten billion", 1e10 + 0.5, 1e10},
      {"just under the next whole", 123456789.95, 123456789},
      {"a thousandth under the next whole", 4999999.999, 4999999},
      {"huge and whole", 1e15, 1e15},
      {"below zero", -0.5, -1},
      {"a hair below zero's neighbour", -2.0000000000000004, -2},
      {"a billion and a half below zero", -1.5e9, -1500000000},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaUnitArithmetic::wholeUnits(c.quotient), c.whole) << c.what;
  // Split over huge areas: the count stays exact and the rest is nothing.
  const AreaUnitArithmetic arithmetic;
  const AreaUnitArithmetic::Split split = arithmetic.split({unit("kattha", 1361.25), unit("dhur", 68.0625)}, 1.5e9 * 1361.25);
  ASSERT_EQ(split.size(), 2u);
  // The count must come out exact, because an error of one Kattha here would leave 20 Dhur in the
  // last place.
  EXPECT_EQ(split[0].second, 1.5e9);
  EXPECT_EQ(split[1].second, 0);
}

}  // namespace
}  // namespace zemlora

/*
 * Checks how custom units are kept as text lines of key, name and value separated by bars. The
 * static functions turn one line into a unit and back, and decide which names and sizes may be
 * stored. The member functions work on two separate string lists in the preferences, one for area
 * units and one for length units. Those tests use a preference file in a temporary home and
 * compare the lists after each change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/location_units/custom_unit_store.h"
#include "platform/preference_store.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Kind = CustomUnitStore::Kind;

// Both readers get the same line because they differ on a value that is not a usable number: the
// area reader drops the entry, the length reader takes one foot. A readable value of zero or below
// is dropped by both.
TEST(CustomUnitStore, EntriesReadBackAsTheUnitsTheyStoreElseAreSkipped) {
  struct Case {
    const char* entry;
    std::optional<double> area;     // the Area unit's square feet, none when skipped
    std::optional<double> measure;  // the length unit's feet, none when skipped
  };
  const std::vector<Case> cases = {
      {"custom_1|Tridhur|204.1875", 204.1875, 204.1875},
      {"custom_1|Tiny|1e-7", 1e-7, 1e-7},
      {"custom_1| spaced |3.0", 3, 3},
      {"custom_1||3.0", 3, 3},               // an empty name still reads
      {"custom_1|Two fields", std::nullopt, std::nullopt},
      {"custom_1|A|b|3.0", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"custom_1|Odd|abc", std::nullopt, 1},  // an unreadable length factor reads as one foot
      {"custom_1|Empty|", std::nullopt, 1},
      {"custom_1|Inf|1e400", std::nullopt, 1},
      {"custom_1|Zero|0.0", std::nullopt, std::nullopt},
      {"custom_1|Neg|-2.0", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<AreaUnitModel> area = CustomUnitStore::readAreaEntry(c.entry);
    const std::optional<MeasuringUnitModel> measure = CustomUnitStore::readMeasuringEntry(c.entry);
    // These two assertions stop the test on a mismatch, so the values compared below are present
    // whenever a unit was read.
    ASSERT_EQ(area.has_value(), c.area.has_value()) << c.entry;
    ASSERT_EQ(measure.has_value(), c.measure.has_value()) << c.entry;
    if (area) {
      EXPECT_EQ(area->key, "custom_1") << c.entry;
      EXPECT_EQ(area->fixedSqft, c.area) << c.entry;
      EXPECT_TRUE(area->isCustom) << c.entry;
    }
    if (measure) {
      EXPECT_EQ(measure->toFeet, *c.measure) << c.entry;
      EXPECT_TRUE(measure->isCustom) << c.entry;
    }
  }
  // The reader keeps the spaces around a name, so trimming has to happen before an entry is
  // written.
  EXPECT_EQ(CustomUnitStore::readAreaEntry("custom_1| spaced |3.0")->name, " spaced ");
}

TEST(CustomUnitStore, AnEntryKeepsEveryDigitOfItsValue) {
  struct Case {
    double value;
    const char* entry;
  };
  // The value is written with the fewest digits that read back to the same double, and a whole
  // number keeps ".0". 0.1 + 0.2 needs 17 digits; shortening it to 0.3 would give back another
  // number.
  for (const Case& c : {Case{3, "k|N|3.0"}, Case{0.25, "k|N|0.25"}, Case{0.1 + 0.2, "k|N|0.30000000000000004"},
                        Case{1e-7, "k|N|1e-7"}, Case{1e21, "k|N|1e+21"}}) {
    EXPECT_EQ(CustomUnitStore::entry("k", "N", c.value), c.entry);
    EXPECT_EQ(*CustomUnitStore::readAreaEntry(c.entry)->fixedSqft, c.value) << c.entry;
  }
  EXPECT_EQ(CustomUnitStore::entryKey("custom_5|N|3.0"), "custom_5");
  // A text without a bar is taken as the key in full.
  EXPECT_EQ(CustomUnitStore::entryKey("bare"), "bare");
}

TEST(CustomUnitStore, AcceptsOnlyNamesWithoutBarAndPositiveFiniteSizes) {
  EXPECT_TRUE(CustomUnitStore::acceptableName("Lamba"));
  EXPECT_TRUE(CustomUnitStore::acceptableName(""));
  EXPECT_FALSE(CustomUnitStore::acceptableName("a|b"));
  const double inf = std::numeric_limits<double>::infinity();
  // Negative zero is no more positive than zero. NaN fails every ordered comparison, so a check
  // written only as "refuse if not above zero" and one written as "refuse if zero or below" treat
  // it differently.
  for (double bad : {0.0, -0.0, -1.0, std::nan(""), inf, -inf}) EXPECT_FALSE(CustomUnitStore::acceptableSize(bad)) << bad;
  for (double good : {1e-300, 0.25, 1e300}) EXPECT_TRUE(CustomUnitStore::acceptableSize(good)) << good;
}

// Members are built in this order and destroyed in reverse: the folder must exist before the
// preference file is placed in it, and the store refers to the preferences.
class CustomUnitStoreInPreferences : public ::testing::Test {
protected:
  test::TempHome home;
  platform::PreferenceStore prefs{home.file(QStringLiteral("prefs.json"))};
  CustomUnitStore store{prefs};
};

TEST_F(CustomUnitStoreInPreferences, KeysAreTheTimeOrTheNextFreeMillisecond) {
  prefs.setStringList("custom_units", {"custom_100|A|1.0", "custom_101|B|1.0"});
  // 100 and 101 are taken in the stored list, so counting up from the given time reaches 102.
  EXPECT_EQ(store.newKey(Kind::Area, 100, {}), "custom_102");
  // Keys passed in count as taken as well, although no stored entry has them, and 102 is skipped
  // too.
  EXPECT_EQ(store.newKey(Kind::Area, 100, {"custom_102"}), "custom_103");
  // A free time is used as it is, even when later milliseconds are taken.
  EXPECT_EQ(store.newKey(Kind::Area, 99, {}), "custom_99");
  // The length units have their own list and prefix.
  EXPECT_EQ(store.newKey(Kind::Measuring, 100, {"custom_measure_100"}), "custom_measure_101");
}

TEST_F(CustomUnitStoreInPreferences, PutMovesTheEntryLastAndRemoveMatchesTheWholeKey) {
  prefs.setStringList("custom_units", {"custom_1|A|10.0", "custom_10|B|20.0", "custom_1|Twice|5.0", "custom_2|C|30.0"});
  // Both entries with the key custom_1 give way to one new entry at the end. custom_10 starts with
  // the same text but is another key and must survive, here and in the removal below.
  ASSERT_TRUE(store.put(Kind::Area, "custom_1", "A2", 12.5));
  EXPECT_EQ(store.entries(Kind::Area), (QStringList{"custom_10|B|20.0", "custom_2|C|30.0", "custom_1|A2|12.5"}));
  ASSERT_TRUE(store.remove(Kind::Area, "custom_1"));
  EXPECT_EQ(store.entries(Kind::Area), (QStringList{"custom_10|B|20.0", "custom_2|C|30.0"}));
  // Changing area units must not create or touch the list of length units.
  EXPECT_FALSE(prefs.contains("custom_measuring_units"));

  ASSERT_TRUE(store.put(Kind::Measuring, "custom_measure_1", "Lamba", 9));
  EXPECT_EQ(*prefs.getStringList("custom_measuring_units"), QStringList{"custom_measure_1|Lamba|9.0"});
}

TEST_F(CustomUnitStoreInPreferences, StoredUnitsComeInStoredOrderWithoutTheUnreadable) {
  prefs.setStringList("custom_units", {"custom_2|B|20.0", "custom_1|bad", "custom_1|A|10.0"});
  prefs.setStringList("custom_measuring_units", {"custom_measure_1|Odd|abc", "custom_measure_2|Neg|-1.0"});
  const std::vector<AreaUnitModel> areas = store.storedAreaUnits();
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].name, "B");
  EXPECT_EQ(areas[1].name, "A");
  const std::vector<MeasuringUnitModel> lengths = store.storedMeasuringUnits();
  // "abc" reads as one foot and stays, while -1.0 is a readable number that no length can have and
  // is left out.
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_EQ(lengths[0].toFeet, 1);
  // Reading never rewrites the store: skipped entries stay.
  EXPECT_EQ(store.entries(Kind::Area).size(), 3);
}

}  // namespace
}  // namespace zemlora

/*
 * Tests that the selected place, size table and units stay consistent with the unit tables and the
 * preference store. Restoring takes two steps: restorePlace settles the country and state, then
 * restoreRest fills in the size table and units for that place. Stored choices are put into the
 * preferences before either call.
 */
#include <gtest/gtest.h>

#include "core/location_units/unit_selection.h"
#include "platform/preference_store.h"
#include "tables_fixture.h"

namespace zemlora {
namespace {

QStringList keysOf(const std::vector<AreaUnitPtr>& units) {
  QStringList keys;
  for (const AreaUnitPtr& u : units) keys << u->key;
  return keys;
}

// Members are built in declaration order: the preferences need the temporary folder, and the
// selection needs the preferences.
class UnitSelectionTest : public ::testing::Test {
protected:
  test::TempHome home;
  platform::PreferenceStore prefs{home.file(QStringLiteral("prefs.json"))};
  UnitTables tables{LocationUnitsRoot::fromJson(test::smallTables())};
  UnitSelection selection{prefs};
};

TEST_F(UnitSelectionTest, TablesWithoutAnActiveStateGiveNoPlaceToStart) {
  nlohmann::ordered_json document = test::smallTables();
  for (auto& country : document["countries"]) country["isActive"] = false;
  UnitTables closed(LocationUnitsRoot::fromJson(document));
  // The log watches for writes during the failed restore, which must leave the stored choices as
  // they were.
  test::WriteLog log(prefs);
  EXPECT_FALSE(selection.restorePlace(closed));
  EXPECT_EQ(selection.state(), nullptr);
  EXPECT_TRUE(log.keys.isEmpty());
}

TEST_F(UnitSelectionTest, TheSizeKeyOnlyEverNamesATableOfTheSelectedState) {
  prefs.setString("selected_state", "BR");
  ASSERT_TRUE(selection.restorePlace(tables));
  selection.restoreRest(tables);
  ASSERT_EQ(selection.chosenTable()->key, "patna");
  // A refused key leaves the earlier choice in place.
  EXPECT_FALSE(selection.chooseSizeTable("t"));  // a table of Uttar Pradesh
  EXPECT_EQ(selection.sizeKey(), QString("patna"));
  ASSERT_TRUE(selection.chooseSizeTable("chhapra"));
  EXPECT_EQ(selection.chosenTable()->key, "chhapra");

  CountryModel& india = *selection.country();
  // The temporary StateModel serves only as a key for the lookup; chooseState receives the record
  // inside the tables. The size key belonged to Bihar, so the switch has to clear it.
  ASSERT_TRUE(selection.chooseState(*UnitTables::state(india, StateModel{"WB", "", true, {}, {}})));
  EXPECT_EQ(selection.sizeKey(), std::nullopt);
  EXPECT_EQ(selection.chosenTable(), nullptr);
  EXPECT_EQ(*prefs.getString("selected_size_key"), "");
}

TEST_F(UnitSelectionTest, UnitsThatLeftTheStateArePrunedForGood) {
  prefs.setString("selected_state", "BR");
  prefs.setStringList("selected_units", {"dhur", "bigha"});
  ASSERT_TRUE(selection.restorePlace(tables));
  selection.restoreRest(tables);
  const AreaUnitPtr ghost = std::make_shared<const AreaUnitModel>(AreaUnitModel{"ghost", "Ghost", 5.0, true});
  // addUnit accepts a unit the state does not list. prunedUnits then drops it from the selection
  // itself, not just from the returned list, as the second units() call shows.
  selection.addUnit(ghost);
  EXPECT_EQ(keysOf(selection.units()), (QStringList{"dhur", "bigha", "ghost"}));
  EXPECT_EQ(keysOf(selection.prunedUnits()), (QStringList{"dhur", "bigha"}));
  EXPECT_EQ(keysOf(selection.units()), (QStringList{"dhur", "bigha"}));
  selection.forgetUnit("dhur");
  EXPECT_EQ(keysOf(selection.units()), QStringList{"bigha"});
  EXPECT_EQ(*prefs.getStringList("selected_units"), (QStringList{"dhur", "bigha"}));  // memory only until written
  ASSERT_TRUE(selection.writeUnits());
  EXPECT_EQ(*prefs.getStringList("selected_units"), QStringList{"bigha"});
}

}  // namespace
}  // namespace zemlora

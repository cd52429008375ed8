/*
 * Tests how records are found and edited in the unit tables. Lookups that start from a stored key
 * fall back to another entry, while lookups that start from a record try the record itself and
 * then its key. Edits touch custom units only and refuse keys that are already taken. Static
 * functions work on the country or state passed in, and the others on the root the tables hold.
 */
#include <gtest/gtest.h>

#include "core/location_units/unit_tables.h"

namespace zemlora {
namespace {

// The key doubles as the name and the size is always 1, since these tests tell units apart by key
// and custom flag.
AreaUnitPtr unit(const char* key, bool isCustom = false) {
  return std::make_shared<const AreaUnitModel>(AreaUnitModel{key, key, 1.0, isCustom});
}

StateModel stateOf(const char* key, bool isActive, std::vector<AreaUnitPtr> units = {}) {
  StateModel state;
  state.key = key;
  state.isActive = isActive;
  state.units = std::move(units);
  return state;
}

CountryModel countryOf(const char* key, bool isActive, std::vector<StateModel> states) {
  return CountryModel{key, key, isActive, std::move(states)};
}

QStringList keysOf(const std::vector<AreaUnitPtr>& units) {
  QStringList keys;
  for (const AreaUnitPtr& u : units) keys << u->key;
  return keys;
}

TEST(UnitTables, StoredChoicesFallBackToTheFirstActiveEntry) {
  LocationUnitsRoot root;
  root.countries = {countryOf("XX", false, {stateOf("x1", true)}),
                    countryOf("IN", true, {stateOf("OLD", false), stateOf("BR", true), stateOf("WB", true)}),
                    countryOf("NP", true, {stateOf("hill", true)})};
  UnitTables tables(root);
  // The optional keys play the part of stored preferences, with nullopt for a preference that was
  // never written.
  struct Case {
    std::optional<QString> country, state;
    const char *expectCountry, *expectState;
  };
  // XX stands first in the list but is inactive, and IN begins with the inactive OLD. A fallback
  // that took simply the first entry would therefore give a different answer from the first active
  // one.
  const std::vector<Case> cases = {
      {QString("NP"), QString("hill"), "NP", "hill"},
      {QString("IN"), QString("WB"), "IN", "WB"},
      {QString("XX"), QString("x1"), "IN", "BR"},   // an inactive country
      {QString("IN"), QString("OLD"), "IN", "BR"},  // an inactive state
      {std::nullopt, std::nullopt, "IN", "BR"},     // nothing stored
      {QString("IN"), QString("hill"), "IN", "BR"},  // a state of another country
  };
  for (const Case& c : cases) {
    CountryModel* country = tables.storedOrFirstActiveCountry(c.country);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->key, c.expectCountry) << c.country.value_or("none").toStdString();
    // The state is looked up in the country actually chosen, not in the stored one. For XX and x1
    // the country becomes IN, which has no x1, so the result is BR although x1 itself is active.
    StateModel* state = UnitTables::storedOrFirstActiveState(*country, c.state);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->key, c.expectState) << c.state.value_or("none").toStdString();
  }

  CountryModel closed = countryOf("C", true, {stateOf("a", false), stateOf("b", false)});
  // Even a matching key does not bring back an inactive state, so with no active state the result
  // is null. The lookup on the next line still yields a state in that case.
  EXPECT_EQ(UnitTables::storedOrFirstActiveState(closed, QString("a")), nullptr);
  EXPECT_EQ(UnitTables::firstActiveOrFirstState(closed)->key, "a");  // chosen by hand: its first state
  EXPECT_EQ(UnitTables::firstActiveOrFirstState(root.countries[1])->key, "BR");
  CountryModel empty = countryOf("E", true, {});
  // Null remains possible here when the country has no states at all.
  EXPECT_EQ(UnitTables::firstActiveOrFirstState(empty), nullptr);

  UnitTables noneActive(LocationUnitsRoot{{countryOf("XX", false, {stateOf("x1", true)})}, {}, "1", "sqft"});
  EXPECT_EQ(noneActive.storedOrFirstActiveCountry(QString("XX")), nullptr);
}

TEST(UnitTables, FindsTheRecordItselfElseTheFirstWithItsKey) {
  LocationUnitsRoot root;
  // Two states share one key, so finding the record itself and finding the first with its key give
  // different results.
  root.countries = {countryOf("IN", true, {stateOf("BR", true), stateOf("BR", true)})};
  UnitTables tables(root);
  // The cast gives the address of the record inside the tables. The checks compare addresses,
  // because a lookup must return the stored record and not an equal copy.
  CountryModel& india = const_cast<CountryModel&>(tables.root().countries[0]);
  EXPECT_EQ(tables.country(india), &india);
  EXPECT_EQ(tables.country(countryOf("IN", true, {})), &india);  // a copy: found by key
  EXPECT_EQ(tables.country(countryOf("ZZ", true, {})), nullptr);
  EXPECT_EQ(UnitTables::state(india, india.states[1]), &india.states[1]);
  EXPECT_EQ(UnitTables::state(india, stateOf("BR", true)), &india.states[0]);
  EXPECT_EQ(UnitTables::state(india, stateOf("WB", true)), nullptr);
}

TEST(UnitTables, LooksUnitsUpByKeyElseTheFirst) {
  // The custom kattha comes after the plain one with the same key, so the custom flag shows which
  // of them was found.
  const StateModel state = stateOf("BR", true, {unit("bigha"), unit("kattha"), unit("kattha", true)});
  struct Case {
    std::optional<QString> key;
    const char* expect;
  };
  for (const Case& c : {Case{std::nullopt, "bigha"}, Case{QString("nosuch"), "bigha"}, Case{QString("kattha"), "kattha"}}) {
    const AreaUnitPtr found = UnitTables::areaUnitOrFirst(state, c.key);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, c.expect);
    EXPECT_FALSE(found->isCustom);  // the first with the key
  }
  // With no units there is no first one to fall back to, so callers have to allow for null.
  EXPECT_EQ(UnitTables::areaUnitOrFirst(stateOf("E", true), QString("bigha")), nullptr);

  UnitTables tables(LocationUnitsRoot{{}, {{"ft", "Feet", 1, false}, {"gaj", "Gaj", 3, false}}, "1", "sqft"});
  EXPECT_EQ(tables.measuringUnitOrFirst(QString("gaj"))->toFeet, 3);
  EXPECT_EQ(tables.measuringUnitOrFirst(QString("nosuch"))->key, "ft");
  EXPECT_EQ(tables.measuringUnitOrFirst(std::nullopt)->key, "ft");
  EXPECT_FALSE(UnitTables(LocationUnitsRoot{}).measuringUnitOrFirst(QString("ft")));
}

TEST(UnitTables, CustomUnitsNeverTakeOrTouchTheTablesOwnUnits) {
  StateModel state = stateOf("BR", true, {unit("bigha"), unit("dhur")});
  EXPECT_FALSE(UnitTables::attachAreaUnit(state, unit("dhur", true)));  // the key is taken
  EXPECT_TRUE(UnitTables::attachAreaUnit(state, unit("custom_1", true)));
  EXPECT_TRUE(UnitTables::attachAreaUnit(state, unit("custom_2", true)));
  // Refused because the state's bigha is not custom; the next call is refused because no unit has
  // that key.
  EXPECT_FALSE(UnitTables::replaceCustomAreaUnit(state, unit("bigha", true)));
  EXPECT_FALSE(UnitTables::replaceCustomAreaUnit(state, unit("custom_9", true)));
  const AreaUnitPtr renamed = std::make_shared<const AreaUnitModel>(AreaUnitModel{"custom_1", "Renamed", 2.0, true});
  EXPECT_TRUE(UnitTables::replaceCustomAreaUnit(state, renamed));
  // custom_1 was the third unit, after bigha and dhur, and the replacement keeps index 2. The
  // comparison is by pointer: the state holds the very object passed in.
  EXPECT_EQ(state.units[2], renamed);  // in its place
  // Removing one of the table's own units does nothing, so bigha is still in the list below.
  UnitTables::removeCustomAreaUnit(state, "bigha");
  UnitTables::removeCustomAreaUnit(state, "custom_1");
  EXPECT_EQ(keysOf(state.units), (QStringList{"bigha", "dhur", "custom_2"}));
  EXPECT_EQ(UnitTables::areaUnitKeys(state), (QStringList{"bigha", "dhur", "custom_2"}));

  UnitTables tables(LocationUnitsRoot{{}, {{"ft", "Feet", 1, false}}, "1", "sqft"});
  // Measuring units follow the same rules as area units: ft is neither shadowed, replaced nor
  // removed by custom entries.
  EXPECT_FALSE(tables.attachMeasuringUnit({"ft", "Mine", 2, true}));
  EXPECT_TRUE(tables.attachMeasuringUnit({"custom_measure_1", "Lamba", 9, true}));
  EXPECT_FALSE(tables.replaceCustomMeasuringUnit({"ft", "Mine", 2, true}));
  EXPECT_TRUE(tables.replaceCustomMeasuringUnit({"custom_measure_1", "Lamba", 10, true}));
  EXPECT_EQ(tables.root().measuringUnits[1].toFeet, 10);
  tables.removeCustomMeasuringUnit("ft");
  tables.removeCustomMeasuringUnit("custom_measure_1");
  EXPECT_EQ(tables.measuringUnitKeys(), QStringList{"ft"});
}

}  // namespace
}  // namespace zemlora

/*
 * Checks how the unit tables are read from JSON, refused when they break a rule, and written back.
 * LocationUnitsRoot::fromJson() builds the whole tree of countries, states, units and size tables
 * or throws LocationUnitsError. checkUsable() is a separate step that asks whether the tables that
 * were read offer anything to choose. The tests start from one small valid document and change
 * single places in it, so a refusal can be traced to that change.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/location_units/location_units_root.h"
#include "core/location_units/location_units_error.h"
#include "tables_fixture.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;

TEST(LandUnitModels, ReadsTheDocumentWithItsDefaults) {
  // The argument becomes the version text of the document. The indices used below depend on the
  // order of countries, states and units in these tables.
  const LocationUnitsRoot root = LocationUnitsRoot::fromJson(test::smallTables("7"));
  EXPECT_EQ(root.version, "7");
  EXPECT_EQ(root.baseUnitKey, "sqft");
  ASSERT_EQ(root.countries.size(), 3u);
  EXPECT_FALSE(root.countries[0].isActive);
  const CountryModel& india = root.countries[1];
  EXPECT_TRUE(india.isActive);  // no "isActive": active
  const StateModel& bihar = india.states[1];
  ASSERT_EQ(bihar.unitSizes.size(), 2u);
  // The size map keeps the document's order.
  ASSERT_EQ(bihar.unitSizes[0].units.size(), 3u);
  EXPECT_EQ(bihar.unitSizes[0].units[0].first, "bigha");
  EXPECT_EQ(bihar.unitSizes[0].units[2].first, "dhur");
  // sizeOf() gives an optional, empty for a unit the table does not list, so it is unwrapped here.
  EXPECT_DOUBLE_EQ(*bihar.unitSizes[1].sizeOf("kattha"), 1742.4);
  // A unit marked inactive is still offered.
  ASSERT_EQ(bihar.units.size(), 4u);
  EXPECT_EQ(bihar.units[3]->key, "decimal");
  EXPECT_FALSE(bihar.units[0]->isCustom);
  // An integer size reads as a real; a unit without one has none.
  EXPECT_DOUBLE_EQ(*bihar.units[0]->fixedSqft, 27225.0);
  EXPECT_FALSE(india.states[2].units[4]->fixedSqft.has_value());
  EXPECT_TRUE(india.states[2].unitSizes.empty());  // no "unit_sizes"
  ASSERT_EQ(root.measuringUnits.size(), 3u);
  EXPECT_DOUBLE_EQ(root.measuringUnits[1].toFeet, 3.28084);
}

TEST(LandUnitModels, OptionalListsMayBeMissingOrNull) {
  // The two lists are absent in different ways: countries is null, measuring_units is not there at
  // all. Both must read as empty.
  Json document = {{"version", "1"}, {"base_unit", {{"key", "sqft"}}}, {"countries", nullptr}};
  LocationUnitsRoot root = LocationUnitsRoot::fromJson(document);
  EXPECT_TRUE(root.countries.empty());
  EXPECT_TRUE(root.measuringUnits.empty());
  // A country without states parses on its own. Whether such tables can be used is left to
  // checkUsable().
  const CountryModel country = CountryModel::fromJson(Json{{"key", "IN"}, {"name", "India"}});
  EXPECT_TRUE(country.states.empty());
  EXPECT_TRUE(country.isActive);
}

// Each edit breaks one rule of the document; the whole parse fails, nothing partial comes back.
TEST(LandUnitModels, RefusesDocumentsThatBreakARule) {
  // Each edit receives a fresh copy of the valid document and changes it in place.
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
  };
  // The explicit reference return matters: without it the lambda would return a copy, the edits
  // would be lost and the document would stay valid. The edits that use it capture it by
  // reference, which holds because it outlives the case list.
  auto bihar = [](Json& d) -> Json& { return d["countries"][1]["states"][1]; };
  const std::vector<Case> cases = {
      {"no version", [](Json& d) { d.erase("version"); }},
      {"version not text", [](Json& d) { d["version"] = 3; }},
      {"no base_unit", [](Json& d) { d.erase("base_unit"); }},
      {"base_unit without text key", [](Json& d) { d["base_unit"] = Json{{"key", 1}}; }},
      {"countries not a list", [](Json& d) { d["countries"] = "IN"; }},
      {"country without name", [](Json& d) { d["countries"][1].erase("name"); }},
      {"country isActive text", [](Json& d) { d["countries"][1]["isActive"] = "yes"; }},
      {"state without units", [&](Json& d) { bihar(d).erase("units"); }},
      {"unit isActive text", [&](Json& d) { bihar(d)["units"][0]["isActive"] = "no"; }},
      {"unit without key", [&](Json& d) { bihar(d)["units"][0].erase("key"); }},
      {"fixedSqft text", [&](Json& d) { bihar(d)["units"][0]["fixedSqft"] = "27225"; }},
      {"fixedSqft zero", [&](Json& d) { bihar(d)["units"][0]["fixedSqft"] = 0; }},
      {"fixedSqft negative", [&](Json& d) { bihar(d)["units"][0]["fixedSqft"] = -3.5; }},
      {"size table value text", [&](Json& d) { bihar(d)["unit_sizes"][0]["units"]["bigha"] = "big"; }},
      {"size table value zero", [&](Json& d) { bihar(d)["unit_sizes"][0]["units"]["bigha"] = 0; }},
      {"size table units not an object", [&](Json& d) { bihar(d)["unit_sizes"][0]["units"] = Json::array(); }},
      {"size table without label", [&](Json& d) { bihar(d)["unit_sizes"][0].erase("label"); }},
      {"length unit without to_feet", [](Json& d) { d["measuring_units"][0].erase("to_feet"); }},
      {"length unit to_feet zero", [](Json& d) { d["measuring_units"][0]["to_feet"] = 0; }},
      {"length unit to_feet flag", [](Json& d) { d["measuring_units"][0]["to_feet"] = true; }},
  };
  for (const Case& c : cases) {
    Json document = test::smallTables();
    c.edit(document);
    // The exception type is part of the check. An error thrown by the JSON library itself and
    // passed on unchanged would fail here.
    EXPECT_THROW(LocationUnitsRoot::fromJson(document), LocationUnitsError) << c.what;
  }
}

TEST(LandUnitModels, UsableTablesNeedAnActiveCountryWithAStateAndALengthUnit) {
  EXPECT_NO_THROW(LocationUnitsRoot::fromJson(test::smallTables()).checkUsable());
  // Without length units the document still parses, since that list may be empty. It is
  // checkUsable() that refuses it.
  Json noLength = test::smallTables();
  noLength["measuring_units"] = Json::array();
  EXPECT_THROW(LocationUnitsRoot::fromJson(noLength).checkUsable(), LocationUnitsError);
  Json allClosed = test::smallTables();
  // The loop variable is a reference, so the flags change in the document itself. With each
  // country inactive there is none left to choose.
  for (Json& country : allClosed["countries"]) country["isActive"] = false;
  EXPECT_THROW(LocationUnitsRoot::fromJson(allClosed).checkUsable(), LocationUnitsError);
  // A country being added (active, its states not yet) is not chosen, and holds back nothing.
  Json stateless = test::smallTables();
  stateless["countries"][2]["states"][0]["isActive"] = false;
  EXPECT_NO_THROW(LocationUnitsRoot::fromJson(stateless).checkUsable());
  // This continues from the document whose third country has already lost its state, so closing
  // the states of the second leaves no active country with an active state.
  Json noActiveState = stateless;
  for (Json& state : noActiveState["countries"][1]["states"]) state["isActive"] = false;
  EXPECT_THROW(LocationUnitsRoot::fromJson(noActiveState).checkUsable(), LocationUnitsError);
}

TEST(LandUnitModels, WritesTheDocumentKeysBack) {
  const LocationUnitsRoot root = LocationUnitsRoot::fromJson(test::smallTables("9"));
  // Writing and reading again must lose nothing. The spot checks help to locate a failure, and the
  // comparison of both JSON forms covers the rest of what is written.
  const LocationUnitsRoot again = LocationUnitsRoot::fromJson(root.toJson());
  EXPECT_EQ(again.version, "9");
  EXPECT_EQ(again.countries[1].states[1].unitSizes[1].label, "Chhapra");
  // An ordered_json object compares its entries in sequence, so this also fails if the keys come
  // out in another order.
  EXPECT_EQ(again.toJson(), root.toJson());
  const Json unit = root.countries[1].states[2].units[4]->toJson();
  // A missing size is left out and not written as zero or null; a zero would be refused when the
  // document is read again.
  EXPECT_FALSE(unit.contains("fixedSqft"));
  EXPECT_EQ(root.measuringUnits[2].toJson(), (Json{{"key", "gaj"}, {"name", "Gaj"}, {"to_feet", 3.0}}));
}

// These values are finite and above zero, so a check for positive numbers alone lets them through.
// Dividing an area by 5e-324 gives infinity, and two units of 1e308 already exceed the largest
// double.
TEST(LandUnitModels, SizesThatWouldMakeConversionsOverflowAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
  };
  const std::vector<Case> cases = {
      {"huge fixed size", [](Json& d) { d["countries"][1]["states"][1]["units"][0]["fixedSqft"] = 1e308; }},
      {"subnormal fixed size", [](Json& d) { d["countries"][1]["states"][1]["units"][0]["fixedSqft"] = 5e-324; }},
      {"huge table size", [](Json& d) { d["countries"][1]["states"][1]["unit_sizes"][0]["units"]["bigha"] = 1e308; }},
      {"tiny table size", [](Json& d) { d["countries"][1]["states"][1]["unit_sizes"][0]["units"]["dhur"] = 5e-324; }},
      {"huge length unit", [](Json& d) { d["measuring_units"][1]["to_feet"] = 1e308; }},
      {"tiny length unit", [](Json& d) { d["measuring_units"][1]["to_feet"] = 5e-324; }},
  };
  for (const Case& c : cases) {
    Json document = test::smallTables();
    c.edit(document);
    EXPECT_THROW(LocationUnitsRoot::fromJson(document), LocationUnitsError) << c.what;
  }
  // Real units at both ends still read: a square millimetre, a square mile.
  Json real = test::smallTables();
  // The allowed range has to include both ends: about 0.00001 square feet for the square
  // millimetre and 5280 × 5280 = 27878400 for the square mile.
  real["countries"][1]["states"][1]["units"][0]["fixedSqft"] = 1.076391e-5;
  real["countries"][1]["states"][1]["units"][1]["fixedSqft"] = 27878400;
  EXPECT_NO_THROW(LocationUnitsRoot::fromJson(real));
}

}  // namespace
}  // namespace zemlora

/*
 * Checks the shipped land-unit tables against fixed relations between units. Both tests load the
 * tables with loadBundled from the data folder under ZEMLORA_TEST_SOURCE_DIR. The first walks the
 * countries and states for the shapes the data must contain, then starts a provider on the same
 * data and converts a few areas. The second takes each size table of each state, computes how many
 * of one unit make another, and compares that with kEverywhere plus the state's entry in kStates.
 * A state added to the data therefore needs an entry in kStates, even an empty one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QDir>

#include "core/location_units/area_unit_arithmetic.h"
#include "core/location_units/location_unit_service.h"
#include "core/location_units/unit_tables.h"
#include "tables_fixture.h"

namespace zemlora {
namespace {

// Hands on whatever loadBundled returns, so the result can be nullopt and callers assert it before
// use. The environment lives only for this call; the root is returned by value and outlives it.
std::optional<LocationUnitsRoot> shippedTables() {
  test::UnitsEnv env;
  const QString data = QDir(QString::fromUtf8(ZEMLORA_TEST_SOURCE_DIR)).filePath("data");
  env.settings = platform::Settings::fromJson({{"configHost", "config"}}, data);
  return LocationUnitService::loadBundled(env.settings);
}

// The tables shipped in data/config: readable, and with the shapes the program's users meet.
TEST(ShippedLandUnitTables, LoadAndStartTheProvider) {
  test::UnitsEnv env;
  const QString data = QDir(QString::fromUtf8(ZEMLORA_TEST_SOURCE_DIR)).filePath("data");
  env.settings = platform::Settings::fromJson({{"configHost", "config"}}, data);
  env.http.addLocalRoot(data);
  const std::optional<LocationUnitsRoot> root = LocationUnitService::loadBundled(env.settings);
  ASSERT_TRUE(root);

  // Each bool below adds 0 or 1. The data must hold at least one case of each shape, so the checks
  // further down fail if an edit to the tables removes the last inactive country or the last state
  // without size tables.
  int inactiveCountries = 0, inactiveStates = 0, statesWithoutTables = 0, statesWithSeveral = 0;
  for (const CountryModel& country : root->countries) {
    inactiveCountries += !country.isActive;
    for (const StateModel& state : country.states) {
      inactiveStates += !state.isActive;
      statesWithoutTables += state.unitSizes.empty();
      statesWithSeveral += state.unitSizes.size() > 1;
      for (const UnitSizeModel& table : state.unitSizes)
        for (const auto& [key, size] : table.units) {
          // A size table refers to units by key only, so a misspelt key would size nothing in the
          // state. EXPECT rather than ASSERT lets one run report all such keys.
          const bool known = std::any_of(state.units.begin(), state.units.end(), [&](const AreaUnitPtr& u) { return u->key == key; });
          EXPECT_TRUE(known) << state.key.toStdString() << " " << table.key.toStdString() << " " << key.toStdString();
        }
    }
  }
  EXPECT_GE(inactiveCountries, 1);
  EXPECT_GE(inactiveStates, 1);
  EXPECT_GE(statesWithoutTables, 1);
  EXPECT_GE(statesWithSeveral, 1);

  auto provider = env.start();
  ASSERT_TRUE(provider->isLoaded());
  // This test stores no choice before the start, so India and Bihar are the provider's own
  // defaults.
  EXPECT_EQ(provider->selectedCountry()->name, "India");
  EXPECT_EQ(provider->selectedState()->name, "Bihar");
  // 1 Bigha of the Patna table is 20 Kattha; the Chhapra Kattha is 4 decimal.
  const AreaUnitPtr kattha = provider->getAreaUnitByKey(QString("kattha"));
  // 27225 sq ft is one bigha here, so a kattha is 27225 / 20 = 1361.25 sq ft.
  EXPECT_DOUBLE_EQ(provider->convertSqftToUnit(*kattha, 27225), 20);
  // The unit fetched earlier is used again after the change: its size comes from the table chosen
  // at the time of conversion. A decimal is 43560 / 100 = 435.6 sq ft, so four of them, 1742.4 sq
  // ft, make one kattha in this table.
  ASSERT_TRUE(provider->setUnitSize("saran_4dec"));
  EXPECT_DOUBLE_EQ(provider->convertSqftToUnit(*kattha, 4 * 435.6), 1);
  EXPECT_DOUBLE_EQ(provider->getMeasuringUnitByKey(QString("chain"))->toFeet, 66);
}

// One `larger` unit is `count` `smaller` units: the published relations of the land-unit reference.
// `tables` limits a relation to the size tables that follow that system (empty: every table).
struct Chain {
  const char* larger;
  // A double, because some relations are not whole: an acre is 4.8 bigha in one Punjab table.
  double count;
  const char* smaller;
  // Holds table keys exactly as the data spells them, since a relation is checked only under a
  // table whose key is found here. The default lets most entries leave the field out.
  std::set<QString> tables = {};
};

// Country and state are keys, not display names. An empty chain list means that the state has no
// relations beyond those in kEverywhere.
struct StateChains {
  const char* country;
  const char* state;
  std::vector<Chain> chains;
};

// Relations that hold wherever a state has both units.
const std::vector<Chain> kEverywhere = {
    {"acre", 43560, "sqft"}, {"sqyd", 9, "sqft"},      {"var", 9, "sqft"},        {"gajam", 9, "sqft"},
    {"sqm", 1 / 0.09290304, "sqft"}, {"are", 100, "sqm"}, {"hectare", 10000, "sqm"},
    {"acre", 100, "decimal"}, {"acre", 100, "cent"},   {"acre", 100, "shotangsho"},
    {"acre", 40, "guntha"},   {"acre", 40, "gunta"},
};

// Relations are kept per state because one name covers different sizes: a bigha is 20 katha in WB,
// but 5 katha in the katha_5 table of AS. Entries of one state must agree with each other. In the
// karam_66 table of PB, a bigha of 4 kanal is 80 marla, and 20 biswa of 4 marla are also 80.
const std::vector<StateChains> kStates = {
    {"IN", "BR", {{"bigha", 20, "kattha"}, {"kattha", 20, "dhur"}, {"dhur", 20, "dhurki"}}},
    {"IN", "JH", {}},
    {"IN", "UP", {{"bigha", 20, "biswa"}, {"biswa", 20, "biswansi"}}},
    {"IN", "UK", {{"bigha", 20, "biswa"}}},
    {"IN", "HP", {{"bigha", 20, "biswa"}, {"biswa", 20, "biswansi"}, {"kanal", 20, "marla"}, {"marla", 9, "sarsahi"}}},
    {"IN", "PB",
     {{"kanal", 20, "marla"},
      {"marla", 9, "sarsai"},
      {"bigha", 20, "biswa"},
      {"biswa", 20, "biswansi"},
      {"murabba", 25, "killa"},
      {"bigha", 4, "kanal", {"karam_66"}},
      {"biswa", 4, "marla", {"karam_66"}},
      {"bigha", 2, "kanal", {"karam_66_2kanal"}},
      {"killa", 8, "kanal", {"karam_66", "karam_66_2kanal"}},
      {"acre", 4.8, "bigha", {"karam_57_157"}}}},
    {"IN", "HR",
     {{"kanal", 20, "marla"},
      {"marla", 9, "sarsai"},
      {"bigha", 20, "biswa"},
      {"biswa", 20, "biswansi"},
      {"killa", 8, "kanal", {"after_settlement"}},
      {"acre", 4.8, "bigha", {"before_settlement"}}}},
    {"IN", "DL", {{"bigha", 20, "biswa"}, {"biswa", 20, "biswansi"}}},
    {"IN", "RJ", {{"bigha", 20, "biswa"}, {"biswa", 20, "biswansi"}}},
    {"IN", "GJ", {{"vigha", 16, "guntha", {"deshi"}}}},
    {"IN", "MP", {{"bigha", 20, "biswa"}, {"biswa", 20, "dhur"}}},
    {"IN", "CG", {}},
    {"IN", "MH", {}},
    {"IN", "WB", {{"bigha", 20, "katha"}, {"katha", 16, "chhatak", {"chhatak_16"}}, {"katha", 20, "chhatak", {"chhatak_20"}}}},
    {"IN", "AS",
     {{"pura", 4, "bigha"},
      {"lessa", 144, "sqft"},
      {"bigha", 5, "katha", {"katha_5"}},
      {"katha", 20, "lessa", {"katha_5"}},
      {"bigha", 20, "katha", {"katha_20"}}}},
    {"IN", "TR", {{"kani", 20, "ganda"}}},
    {"IN", "OD", {}},
    {"IN", "AP", {{"kuncham", 10, "cent"}, {"gunta", 16, "anna"}, {"acre", 605, "ankanam", {"nellore"}}}},
    {"IN", "TG", {}},
    {"IN", "KA", {{"gunta", 16, "anna"}, {"acre", 605, "ankanam"}}},
    {"IN", "TN", {{"kaani", 24, "ground"}, {"maa", 30, "kuzhi", {"maa_30"}}, {"maa", 100, "kuzhi", {"maa_100"}}}},
    {"IN", "KL", {}},
    {"IN", "JK", {{"kanal", 20, "marla"}}},
    {"NP", "hill",
     {{"khetmuri", 25, "ropani"}, {"ropani", 4, "matomuri"}, {"ropani", 16, "aana"}, {"aana", 4, "paisa"}, {"paisa", 4, "daam"}}},
    {"NP", "terai", {{"bigha", 20, "kattha"}, {"kattha", 20, "dhur"}}},
    {"BD", "general", {{"bigha", 20, "katha"}, {"katha", 16, "chhotak"}, {"shotangsho", 100, "ojutangsho"}}},
    {"BD", "chittagong",
     {{"kani", 20, "gonda"},
      {"gonda", 4, "kora"},
      {"kora", 4, "kak"},
      {"shahi_kani", 120, "shotangsho"},
      {"shahi_kani", 60, "gonda", {"decimal"}},
      {"kani", 40, "shotangsho", {"decimal"}}}},
    {"PK", "punjab", {{"kanal", 20, "marla"}}},
};

// Whatever table the user picks, the units of a state keep the relations of their system: a unit
// the table does not size falls back to its own size, and that must fit the table's units too.
TEST(ShippedLandUnitTables, EveryTableKeepsTheRelationsBetweenTheStatesUnits) {
  const std::optional<LocationUnitsRoot> root = shippedTables();
  ASSERT_TRUE(root);
  std::set<std::pair<QString, QString>> listed;
  // The char pointers become QStrings here, so the pairs compare by text and not by address.
  for (const StateChains& entry : kStates) listed.insert({entry.country, entry.state});

  for (const CountryModel& country : root->countries)
    for (const StateModel& state : country.states) {
      const std::string where = country.key.toStdString() + "/" + state.key.toStdString();
      // Does not stop the test: a state without an entry is still checked against kEverywhere.
      EXPECT_TRUE(listed.count({country.key, state.key})) << where << " has no relations listed here";
      const auto chains = std::find_if(kStates.begin(), kStates.end(), [&](const StateChains& e) {
        return country.key == e.country && state.key == e.state;
      });
      // The shared relations come first and the state's own are appended. The square metre's count
      // in the shared list is 1 / 0.09290304, about 10.764 sq ft.
      std::vector<Chain> relations = kEverywhere;
      if (chains != kStates.end()) {
        relations.insert(relations.end(), chains->chains.begin(), chains->chains.end());
        // Units named in a state's own entry must exist. Without this check a renamed unit would
        // only cause its relation to be skipped below. Units from kEverywhere may be absent, so
        // they are not checked here.
        for (const Chain& chain : chains->chains)
          for (const char* unitKey : {chain.larger, chain.smaller})
            EXPECT_TRUE(UnitTables::hasAreaUnit(state, unitKey)) << where << " lacks " << unitKey;
      }

      // The sizes a user meets: each table, or the units' own sizes when the state has none.
      std::vector<const UnitSizeModel*> views;
      for (const UnitSizeModel& table : state.unitSizes) views.push_back(&table);
      // The null entry makes the loop run once for a state without tables; otherwise its units
      // would not be compared at all.
      if (views.empty()) views.push_back(nullptr);
      for (const UnitSizeModel* table : views) {
        const AreaUnitArithmetic sizes(table);
        const QString tableKey = table ? table->key : QString();
        for (const Chain& chain : relations) {
          // A relation limited to certain tables is also skipped when the state has no table.
          if (!chain.tables.empty() && !chain.tables.count(tableKey)) continue;
          // Must precede the lookups: areaUnitOrFirst answers an unknown key with the state's
          // first unit, and the ratio would then belong to another unit.
          if (!UnitTables::hasAreaUnit(state, chain.larger) || !UnitTables::hasAreaUnit(state, chain.smaller)) continue;
          const AreaUnitPtr larger = UnitTables::areaUnitOrFirst(state, QString(chain.larger));
          const AreaUnitPtr smaller = UnitTables::areaUnitOrFirst(state, QString(chain.smaller));
          const double ratio = sizes.unitSqft(*larger) / sizes.unitSqft(*smaller);
          // The tolerance scales with the count: about 0.00004 for 43560 and 0.000000005 for 4.8.
          // That absorbs floating-point rounding but not sizes that were rounded to a few digits
          // in the data.
          EXPECT_NEAR(ratio, chain.count, chain.count * 1e-9)
              << where << " " << tableKey.toStdString() << ": 1 " << chain.larger << " = " << chain.count << " "
              << chain.smaller;
        }
      }
    }
}

}  // namespace
}  // namespace zemlora

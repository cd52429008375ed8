#include <gtest/gtest.h>

#include <QDir>

#include "core/location_units/location_unit_service.h"
#include "tables_fixture.h"

namespace zemlora {
namespace {

// The tables shipped in data/config: readable, and with the shapes the program's users meet.
TEST(ShippedLandUnitTables, LoadAndStartTheProvider) {
  test::UnitsEnv env;
  const QString data = QDir(QString::fromUtf8(ZEMLORA_TEST_SOURCE_DIR)).filePath("data");
  env.settings = platform::Settings::fromJson({{"configHost", "config"}}, data);
  env.http.addLocalRoot(data);
  const std::optional<LocationUnitsRoot> root = LocationUnitService::loadBundled(env.settings);
  ASSERT_TRUE(root);

  int inactiveCountries = 0, inactiveStates = 0, statesWithoutTables = 0, statesWithSeveral = 0;
  for (const CountryModel& country : root->countries) {
    inactiveCountries += !country.isActive;
    for (const StateModel& state : country.states) {
      inactiveStates += !state.isActive;
      statesWithoutTables += state.unitSizes.empty();
      statesWithSeveral += state.unitSizes.size() > 1;
      for (const UnitSizeModel& table : state.unitSizes)
        for (const auto& [key, size] : table.units) {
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
  EXPECT_EQ(provider->selectedCountry()->name, "India");
  EXPECT_EQ(provider->selectedState()->name, "Bihar");
  // 1 Bigha of the Patna table is 20 Kattha; the Chhapra Kattha is 4 decimal.
  const AreaUnitPtr kattha = provider->getAreaUnitByKey(QString("kattha"));
  EXPECT_DOUBLE_EQ(provider->convertSqftToUnit(*kattha, 27225), 20);
  ASSERT_TRUE(provider->setUnitSize("saran_4dec"));
  EXPECT_DOUBLE_EQ(provider->convertSqftToUnit(*kattha, 4 * 435.6), 1);
  EXPECT_DOUBLE_EQ(provider->getMeasuringUnitByKey(QString("chain"))->toFeet, 66);
}

}  // namespace
}  // namespace zemlora

/*
 * Checks that the area and length converters take their units and titles from a shared provider
 * and keep up when it changes. The tests change the provider and then read the converters
 * directly, with no call in between to refresh them. Unit tables come from the test environment,
 * which must serve them before the provider loads.
 */
#include <gtest/gtest.h>

#include "tables_fixture.h"
#include "core/conversion/area_converter_state.h"
#include "core/conversion/length_converter_state.h"

namespace zemlora {
namespace {

QStringList keysOf(const std::vector<ConverterUnit>& units) {
  QStringList keys;
  for (const ConverterUnit& unit : units) keys << unit.key;
  return keys;
}

class ConverterOverProvider : public ::testing::Test {
protected:
  // The tables are served before a test body runs, so they are in place when the provider asks for
  // them.
  ConverterOverProvider() { env.serve(test::smallTables()); }
  test::UnitsEnv env;
};

TEST_F(ConverterOverProvider, AreaConverterWaitsForTheTablesThenFollowsTheProvider) {
  // Built but not yet initialised, so both converters can be watched in their waiting state before
  // init supplies units.
  GlobalAreaUnitProvider provider(env.prefs, env.http, env.settings);
  AreaConverterState area(provider);
  LengthConverterState length(provider);
  EXPECT_FALSE(area.isReady());
  EXPECT_FALSE(length.isReady());
  test::runTask(provider.init());
  ASSERT_TRUE(area.isReady());
  EXPECT_EQ(area.infoTitle(), "Bihar");
  EXPECT_EQ(area.infoDetail(), "Patna");
  EXPECT_EQ(keysOf(area.units()), (QStringList{"bigha", "kattha", "decimal", "dhur"}));
  area.editInput(QStringLiteral("1"));
  EXPECT_EQ(UnitConverterState::cardText(area.cardValue(area.units()[3])), "400.000");

  // Another size table: the same area in the new sizes.
  provider.setUnitSize(QStringLiteral("chhapra"));
  EXPECT_EQ(area.infoDetail(), "Chhapra");
  EXPECT_EQ(area.units()[0].factor, 34848);
  // The stored value is still the 27225 square feet of the old Bigha, and 27225 / 87.12 = 312.5.
  // Reading the typed "1" again as a new Bigha would give 400.
  EXPECT_EQ(UnitConverterState::cardText(area.cardValue(area.units()[3])), "312.500");

  // A custom unit joins by size and stays where it is when it is edited.
  const AreaUnitPtr dhur = provider.getAreaUnitByKey(QString("dhur"));
  provider.addCustomUnit(*dhur, QStringLiteral("Tridhur"), 3);
  // The provider appends the new unit at the end, but the converter orders by size: three Dhur lie
  // between Decimal and Dhur, which is index 3.
  EXPECT_EQ(keysOf(area.units()).indexOf(provider.selectedState()->units.back()->key), 3);
  const QString key = provider.selectedState()->units.back()->key;
  area.tapCard(key);
  // The update keeps the key, and the chosen input is remembered by key, so the card stays
  // selected and highlighted.
  provider.updateCustomAreaUnit(*dhur, key, QStringLiteral("Tridhur"), 3.0);
  EXPECT_EQ(area.inputUnitKey(), key);
  EXPECT_TRUE(area.isHighlighted(area.units()[3]));

  // A state without tables has no label to show.
  const StateModel* bengal = nullptr;
  // The provider takes a whole state model, so the state is looked up by key in the selected
  // country first.
  for (const StateModel& s : provider.selectedCountry()->states)
    if (s.key == "WB") bengal = &s;
  provider.setState(*bengal);
  EXPECT_EQ(area.infoTitle(), "West Bengal");
  EXPECT_EQ(area.infoDetail(), "");
  EXPECT_EQ(area.inputUnitKey(), QString("bigha"));  // Bigha is in both states
}

TEST_F(ConverterOverProvider, LengthConverterListsEveryLengthUnitBySize) {
  // This provider comes already started, so the converter is ready as soon as it is built.
  auto provider = env.start();
  LengthConverterState length(*provider);
  EXPECT_TRUE(length.isReady());
  EXPECT_EQ(length.infoTitle(), "Bihar");
  EXPECT_EQ(keysOf(length.units()), (QStringList{"m", "gaj", "ft"}));
  // At 9 feet the custom unit is longer than the metre and therefore goes to the front.
  provider->addCustomMeasuringUnit(*provider->getMeasuringUnitByKey(QString("ft")), QStringLiteral("Lamba"), 9);
  EXPECT_EQ(length.units().front().name, "Lamba");
  length.tapCard(QStringLiteral("gaj"));
  length.editInput(QStringLiteral("1"));
  // Feet remain last in the list, and one Gaj is 3 feet.
  EXPECT_EQ(UnitConverterState::cardText(length.cardValue(length.units().back())), "3.000");
}

}  // namespace
}  // namespace zemlora

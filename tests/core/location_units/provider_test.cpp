/*
 * Exercises the provider that holds the loaded unit tables and the user's choices of country,
 * state, size table, units and pins. init() loads the tables and resolves the stored choices
 * against them, replacing what no longer exists. After that each accepted change updates memory,
 * writes its preference keys and emits changed() once, while a refused one does none of this.
 * Tests therefore set preferences before start(), watch writes with a WriteLog and signals with a
 * QSignalSpy, and imitate a restart by starting a second provider on the same preferences.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tables_fixture.h"
#include "core/numbers/number_text.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;

QStringList keysOf(const std::vector<AreaUnitPtr>& units) {
  QStringList keys;
  for (const AreaUnitPtr& unit : units) keys << unit->key;
  return keys;
}

// Returns a reference into the provider's own tables, so it holds no longer than they do. A
// missing key throws, which fails the test with a clear message and avoids handing back an invalid
// reference.
const CountryModel& country(GlobalAreaUnitProvider& p, const char* key) {
  for (const CountryModel& c : p.root()->countries)
    if (c.key == key) return c;
  throw std::runtime_error("no such country");
}

// Looks only in the selected country, so the right country must be chosen before a state is asked
// for.
const StateModel& state(GlobalAreaUnitProvider& p, const char* key) {
  for (const StateModel& s : p.selectedCountry()->states)
    if (s.key == key) return s;
  throw std::runtime_error("no such state");
}

// The tables are served before any provider exists, because loading happens at start. A test that
// needs other tables serves them again before it calls start().
class UnitProvider : public ::testing::Test {
protected:
  UnitProvider() { env.serve(test::smallTables()); }
  // The clock is fixed because the keys of custom units are made from it; tests can then compare
  // whole stored entries.
  std::unique_ptr<GlobalAreaUnitProvider> start(qint64 now = 1'700'000'000'000) { return env.start(now); }
  // Bihar with the Patna table, Bigha, Kattha and Dhur selected.
  std::unique_ptr<GlobalAreaUnitProvider> startInBihar() {
    // The choices are stored first and then restored by start(), so no setter runs and no change
    // signal is left over for a test to count.
    env.prefs.setString("selected_country", "IN");
    env.prefs.setString("selected_state", "BR");
    env.prefs.setStringList("selected_units", {"bigha", "kattha", "dhur"});
    return start();
  }
  test::UnitsEnv env;
};

TEST_F(UnitProvider, ConstructedItHoldsNothing) {
  // The constructor loads nothing; that is the work of init(). Until then queries must cope
  // without tables.
  GlobalAreaUnitProvider provider(env.prefs, env.http, env.settings);
  EXPECT_FALSE(provider.isLoaded());
  EXPECT_EQ(provider.root(), nullptr);
  EXPECT_TRUE(provider.selectedUnits().empty());
  EXPECT_TRUE(provider.splitSqft(100).empty());
  // With no tables there is no first unit to fall back on, so the result is null. Once loaded, an
  // unknown key is answered with the first unit.
  EXPECT_EQ(provider.getAreaUnitByKey(QString("bigha")), nullptr);
  EXPECT_FALSE(provider.getMeasuringUnitByKey(QString("ft")).has_value());
  EXPECT_FALSE(provider.setUnitSize("patna"));
}

TEST_F(UnitProvider, FirstStartChoosesTheFirstActiveEntriesAndWritesOnlyTheSizeKey) {
  // The log is attached before init() so that it also catches the writes made while loading.
  test::WriteLog log(env.prefs);
  GlobalAreaUnitProvider provider(env.prefs, env.http, env.settings);
  QSignalSpy changed(&provider, &GlobalAreaUnitProvider::changed);
  test::runTask(provider.init());
  ASSERT_TRUE(provider.isLoaded());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(provider.selectedCountry()->key, "IN");  // the closed country is passed over
  EXPECT_EQ(provider.selectedState()->key, "BR");    // so is the closed state
  EXPECT_EQ(provider.selectedSizeKey(), QString("patna"));
  // With no stored selection the first unit of the chosen state is selected.
  EXPECT_EQ(keysOf(provider.selectedUnits()), QStringList{"bigha"});
  EXPECT_EQ(provider.selectedMeasuringUnit()->key, "ft");
  EXPECT_FALSE(provider.splitMode());
  EXPECT_TRUE(provider.pinnedUnitKeys().isEmpty());
  // The tables' cache, then the size-key repair.
  EXPECT_EQ(log.keys.mid(3), QStringList{"selected_size_key"});
  // Of the choices made at this start only the size key is stored. Country, state and units stay
  // unwritten until the user picks them.
  EXPECT_EQ(*env.prefs.getString("selected_size_key"), "patna");

  // A second init does nothing.
  test::runTask(provider.init());
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(UnitProvider, RestoresTheStoredChoice) {
  env.prefs.setString("selected_country", "IN");
  env.prefs.setString("selected_state", "BR");
  env.prefs.setString("selected_size_key", "chhapra");
  env.prefs.setStringList("selected_units", {"kattha", "nosuch", "dhur"});
  env.prefs.setString("selected_measuring_unit", "gaj");
  env.prefs.setBool("split_mode", true);
  // Each unit has its own split flag, stored under "split_" followed by its key.
  env.prefs.setBool("split_kattha", true);
  // The repeated dhur is dropped when the pins are read, and the first occurrence gives the
  // position.
  env.prefs.setStringList("pinned_units", {"dhur", "gaj", "dhur"});
  test::WriteLog log(env.prefs);
  auto p = start();
  EXPECT_TRUE(log.keys.filter("selected_").isEmpty());  // nothing needed repair
  EXPECT_EQ(p->selectedSizeKey(), QString("chhapra"));
  // The missing key stands for the state's first unit.
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"kattha", "bigha", "dhur"}));
  EXPECT_EQ(p->selectedMeasuringUnit()->key, "gaj");
  EXPECT_TRUE(p->splitMode());
  EXPECT_TRUE(p->isUnitSplitEnabled(*p->getAreaUnitByKey(QString("kattha"))));
  EXPECT_FALSE(p->isUnitSplitEnabled(*p->getAreaUnitByKey(QString("bigha"))));
  EXPECT_EQ(p->pinnedUnitKeys(), (QStringList{"dhur", "gaj"}));
}

TEST_F(UnitProvider, AMissingKeyThatStandsForAnAlreadySelectedUnitAddsNothing) {
  // The unknown key is answered with Bigha, the state's first unit. Bigha is already in the list,
  // so it is not added a second time.
  env.prefs.setStringList("selected_units", {"bigha", "nosuch", "dhur"});
  auto p = start();
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "dhur"}));
}

TEST_F(UnitProvider, StoredEntriesThatNoLongerExistFallBack) {
  struct Case {
    const char* country;
    const char* state;
    const char* sizeKey;
    const char* expectCountry;
    const char* expectState;
    std::optional<QString> expectSize;
  };
  // Country, state and size are resolved in that order, each within the result of the one before.
  // In the last case ZZ falls back to India, but BR is then found there and chhapra is one of its
  // tables, so both stored values survive.
  const std::vector<Case> cases = {
      {"XX", "x1", "patna", "IN", "BR", QString("patna")},   // closed country
      {"IN", "OLD", "", "IN", "BR", QString("patna")},       // closed state, empty size key
      {"IN", "BR", "gone", "IN", "BR", QString("patna")},    // size key naming no table
      {"IN", "WB", "patna", "IN", "WB", std::nullopt},       // a state without tables
      {"NP", "gone", "", "NP", "hill", std::nullopt},
      {"ZZ", "BR", "chhapra", "IN", "BR", QString("chhapra")},
  };
  for (const Case& c : cases) {
    // The start of the previous case may have written a repaired size key, so the preferences are
    // emptied before each case.
    env.prefs.clear();
    env.prefs.setString("selected_country", c.country);
    env.prefs.setString("selected_state", c.state);
    env.prefs.setString("selected_size_key", c.sizeKey);
    // No unit has this key, so the first length unit takes over in each case.
    env.prefs.setString("selected_measuring_unit", "furlong");
    auto p = start();
    ASSERT_TRUE(p->isLoaded()) << c.country;
    EXPECT_EQ(p->selectedCountry()->key, c.expectCountry) << c.country;
    EXPECT_EQ(p->selectedState()->key, c.expectState) << c.state;
    EXPECT_EQ(p->selectedSizeKey(), c.expectSize) << c.sizeKey;
    EXPECT_EQ(p->selectedMeasuringUnit()->key, "ft");
    // No units are stored here, so the selection starts with the first unit of whichever state was
    // reached.
    EXPECT_EQ(keysOf(p->selectedUnits()), QStringList{p->selectedState()->units.front()->key});
    // A state without tables leaves the stored text as it was.
    EXPECT_EQ(*env.prefs.getString("selected_size_key"), c.expectSize.value_or(QString(c.sizeKey)));
  }
}

TEST_F(UnitProvider, SizesComeFromTheChosenTableElseTheUnitElseOne) {
  // No country is stored, so the first active one is taken, and UP is found among its states.
  env.prefs.setString("selected_state", "UP");
  auto p = start();
  const AreaUnitPtr tiny = p->getAreaUnitByKey(QString("tiny"));
  const AreaUnitPtr plain = p->getAreaUnitByKey(QString("plain"));
  // The unit has no size of its own and the table gives 27.225 square feet: 1000 / 27.225 is about
  // 36.73.
  EXPECT_NEAR(p->convertSqftToUnit(*tiny, 1000), 36.730945821854912, 1e-12);
  EXPECT_DOUBLE_EQ(p->convertSqftToUnit(*plain, 1000), 1000);  // no size at all

  // A second provider on the same preferences. The first one stays alive, and so do its unit
  // pointers.
  auto bihar = startInBihar();
  const AreaUnitPtr kattha = bihar->getAreaUnitByKey(QString("kattha"));
  EXPECT_DOUBLE_EQ(bihar->unitSqft(*kattha), 1361.25);
  ASSERT_TRUE(bihar->setUnitSize("chhapra"));
  // The unit object is the one fetched before the switch. Its size is looked up in the chosen
  // table at each call, so it changes from 1361.25 without the unit being replaced.
  EXPECT_DOUBLE_EQ(bihar->unitSqft(*kattha), 1742.4);
  // The decimal has no entry in the tables: its own size.
  EXPECT_DOUBLE_EQ(bihar->unitSqft(*bihar->getAreaUnitByKey(QString("decimal"))), 435.6);
}

TEST_F(UnitProvider, SplitsLargestFirstWithWholeCountsAndTheRestInTheLast) {
  Json tables = test::smallTables();
  // Replacing the state's units with sizes of 10 and 100 makes the expected counts easy to work
  // out by hand.
  tables["countries"][1]["states"][2]["units"] = Json::array(
      {Json{{"key", "ten"}, {"name", "Ten"}, {"fixedSqft", 10}}, Json{{"key", "hundred"}, {"name", "Hundred"}, {"fixedSqft", 100}}});
  env.serve(tables);
  env.prefs.setString("selected_state", "WB");
  // The smaller unit is stored first, so the split below can only be right if it sorts by size.
  env.prefs.setStringList("selected_units", {"ten", "hundred"});
  auto p = start();
  EXPECT_TRUE(p->splitSqft(523.5).empty());  // split display off
  ASSERT_TRUE(p->setSplitMode(true));
  EXPECT_TRUE(p->splitSqft(523.5).empty());  // no unit marked
  // Marking a unit only has an effect while split display is on; both conditions are needed for a
  // result.
  p->setUnitSplit(*p->getAreaUnitByKey(QString("ten")), true);
  auto single = p->splitSqft(523.5);
  ASSERT_EQ(single.size(), 1u);
  // A single unit is also the last one and keeps its fraction: 523.5 / 10 = 52.35.
  EXPECT_DOUBLE_EQ(single[0].second, 52.35);  // a single unit takes the whole as a fraction
  p->setUnitSplit(*p->getAreaUnitByKey(QString("hundred")), true);

  struct Case {
    double sqft, large, small;
  };
  // 523.5 holds five hundreds and leaves 23.5, which is 2.35 tens. 99.9 holds no hundred and
  // becomes 9.99 tens. A negative area splits into zeros.
  for (const Case& c : {Case{523.5, 5, 2.35}, Case{99.9, 0, 9.99}, Case{1000, 10, 0}, Case{0, 0, 0}, Case{-50, 0, 0}}) {
    const auto split = p->splitSqft(c.sqft);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].first->key, "hundred");
    EXPECT_DOUBLE_EQ(split[0].second, c.large) << c.sqft;
    EXPECT_NEAR(split[1].second, c.small, 1e-9) << c.sqft;
    // Negative zero compares equal to zero, so the checks above would accept it. It could still be
    // shown with a minus sign, hence the separate look at the sign bit.
    EXPECT_FALSE(std::signbit(split[0].second) || std::signbit(split[1].second)) << c.sqft;
  }
}

TEST_F(UnitProvider, SplitCountsDoNotLoseAUnitToRounding) {
  auto p = startInBihar();
  p->setSplitMode(true);
  for (const char* key : {"bigha", "kattha", "dhur"}) p->setUnitSplit(*p->getAreaUnitByKey(QString(key)), true);
  // 3 Bigha 7 Kattha 0.1 Dhur in parts whose sum is not exact in binary.
  const double sqft = 3 * 27225.0 + 7 * 1361.25 + 0.1 * 68.0625;
  const auto split = p->splitSqft(sqft);
  ASSERT_EQ(split.size(), 3u);
  EXPECT_EQ(split[0].second, 3);
  EXPECT_EQ(split[1].second, 7);
  EXPECT_NEAR(split[2].second, 0.1, 1e-9);
  // 0.3 Kattha shown in Dhur never becomes 5.999… Dhur.
  const auto exact = p->splitSqft(6 * 68.0625 * (1 - 1e-15));
  // 6 Dhur are 408.375 square feet, which is 0.3 Kattha, so the Kattha count is zero and the rest
  // goes to Dhur.
  EXPECT_EQ(exact[1].second, 0);
  // The last part is not floored and may lie a hair under 6, so the check is made on the text with
  // three decimals that rounds it.
  EXPECT_EQ(NumberText::fixed(exact[2].second, 3), "6.000");
  // An area far below the shown precision must print as plain zero.
  EXPECT_EQ(NumberText::fixed(p->splitSqft(1e-13)[2].second, 3), "0.000");
}

TEST(WholeUnits, FloorsWithASmallRelativeTolerance) {
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(19 * 68.0625 / 68.0625), 19);
  // This is the closest double below 19. It counts as 19, while 18.9999 is a real shortfall and
  // stays at 18.
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(18.999999999999996), 19);
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(18.9999), 18);
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(0.5), 0);
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(-0.5), -1);
  // One step below -2 a plain floor would give -3. The tolerance has to work below zero as well,
  // yet -0.5 still floors to -1.
  EXPECT_EQ(GlobalAreaUnitProvider::wholeUnits(-2.0000000000000004), -2);
}

TEST_F(UnitProvider, OrdersBySizeKeepingTiesInListOrder) {
  env.prefs.setString("selected_state", "WB");
  env.prefs.setStringList("selected_units", {"decimal", "katha", "satak", "bigha"});
  auto p = start();
  // Decimal and Satak have the same size. The selection lists Decimal first, so it stays first
  // here.
  EXPECT_EQ(keysOf(p->sortedSelectedUnits()), (QStringList{"bigha", "katha", "decimal", "satak"}));
  // The same tie comes out the other way round because the state's list has Satak before Decimal.
  // Both results depend on a stable sort.
  EXPECT_EQ(keysOf(p->sortedAllUnits()), (QStringList{"bigha", "katha", "satak", "decimal", "bare"}));
  // The provider's own order is untouched.
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"decimal", "katha", "satak", "bigha"}));
}

TEST_F(UnitProvider, LooksUnitsUpByKey) {
  auto p = startInBihar();
  // A missing key and an unknown key both give the first unit, so a caller that must know whether
  // a key exists has to compare the key of the result.
  EXPECT_EQ(p->getAreaUnitByKey(std::nullopt)->key, "bigha");
  EXPECT_EQ(p->getAreaUnitByKey(QString("nosuch"))->key, "bigha");
  EXPECT_EQ(p->getAreaUnitByKey(QString("dhur"))->key, "dhur");
  EXPECT_EQ(p->getMeasuringUnitByKey(std::nullopt)->key, "ft");
  EXPECT_EQ(p->getMeasuringUnitByKey(QString("nosuch"))->key, "ft");
  EXPECT_EQ(p->getMeasuringUnitByKey(QString("m"))->key, "m");
}

// Each changing operation writes exactly its keys, in its order, and notifies once.
TEST_F(UnitProvider, EachOperationWritesItsKeys) {
  // One provider serves the whole case list, and each case starts from what the cases before it
  // left behind.
  auto p = startInBihar();
  const AreaUnitPtr bigha = p->getAreaUnitByKey(QString("bigha"));
  const AreaUnitPtr dhur = p->getAreaUnitByKey(QString("dhur"));
  // run is called later in the loop, so expressions such as units.back() find the custom unit that
  // an earlier case has just added.
  struct Case {
    const char* what;
    std::function<bool()> run;
    QStringList keys;
  };
  // The order of the cases matters: a custom unit is added, then updated, then deleted, and the
  // country changes last because the earlier cases need Bihar. Switching split display off writes
  // a flag for each of the four Bihar units, marked or not. Adding a custom unit writes its own
  // list but not the selection.
  const std::vector<Case> cases = {
      {"setUnitSize", [&] { return p->setUnitSize("chhapra"); }, {"selected_size_key"}},
      {"setUnitSelection off", [&] { return p->setUnitSelection(dhur, false); }, {"selected_units"}},
      {"setUnitSelection on", [&] { return p->setUnitSelection(dhur, true); }, {"selected_units"}},
      {"setSplitMode on", [&] { return p->setSplitMode(true); }, {"split_mode"}},
      {"setUnitSplit", [&] { return p->setUnitSplit(*bigha, true); }, {"split_bigha"}},
      {"setSplitMode off", [&] { return p->setSplitMode(false); },
       {"split_mode", "split_bigha", "split_kattha", "split_dhur", "split_decimal"}},
      {"setMeasuringUnit", [&] { return p->setMeasuringUnit(*p->getMeasuringUnitByKey(QString("m"))); },
       {"selected_measuring_unit"}},
      {"togglePin", [&] { return p->togglePin("dhur"); }, {"pinned_units"}},
      {"addCustomUnit", [&] { return p->addCustomUnit(*dhur, "Tridhur", 3); }, {"custom_units"}},
      {"updateCustomAreaUnit",
       [&] { return p->updateCustomAreaUnit(*dhur, p->selectedState()->units.back()->key, "Chaudhur", 4); },
       {"custom_units"}},
      {"deleteCustomAreaUnit", [&] { return p->deleteCustomAreaUnit(p->selectedState()->units.back()->key); },
       {"custom_units", "selected_units", "pinned_units"}},
      {"addCustomMeasuringUnit",
       [&] { return p->addCustomMeasuringUnit(*p->getMeasuringUnitByKey(QString("ft")), "Lamba", 9); },
       {"custom_measuring_units"}},
      {"updateCustomMeasuringUnit",
       [&] { return p->updateCustomMeasuringUnit(*p->getMeasuringUnitByKey(QString("ft")),
                                                 p->root()->measuringUnits.back().key, "Lamba", 10); },
       {"custom_measuring_units"}},
      {"deleteCustomMeasuringUnit",
       [&] { return p->deleteCustomMeasuringUnit(p->root()->measuringUnits.back().key); }, {"custom_measuring_units"}},
      {"setState", [&] { return p->setState(state(*p, "WB")); }, {"selected_size_key", "selected_state", "selected_units"}},
      {"setCountry", [&] { return p->setCountry(country(*p, "NP")); },
       {"selected_size_key", "selected_country", "selected_state", "selected_units"}},
  };
  for (const Case& c : cases) {
    // The log and the spy are made anew for each case, so keys and signals from the case before
    // are not counted.
    test::WriteLog log(env.prefs);
    QSignalSpy changed(p.get(), &GlobalAreaUnitProvider::changed);
    EXPECT_TRUE(c.run()) << c.what;
    // The lists are compared in order, so an extra write, a missing one or a different sequence
    // fails.
    EXPECT_EQ(log.keys, c.keys) << c.what;
    EXPECT_EQ(changed.count(), 1) << c.what;
  }
}

TEST_F(UnitProvider, ChoosingCountryAndStateResetsSizeAndSelection) {
  auto p = startInBihar();
  ASSERT_TRUE(p->setState(state(*p, "WB")));
  // West Bengal has no size tables, so the old table key must go; it would name a table the new
  // state does not have.
  EXPECT_EQ(p->selectedSizeKey(), std::nullopt);
  EXPECT_EQ(*env.prefs.getString("selected_size_key"), "");  // none is stored as empty text
  EXPECT_EQ(keysOf(p->selectedUnits()), QStringList{"katha"});
  EXPECT_EQ(*env.prefs.getStringList("selected_units"), QStringList{"katha"});
  // Choosing a state leaves the country as it was.
  EXPECT_EQ(p->selectedCountry()->key, "IN");

  ASSERT_TRUE(p->setCountry(country(*p, "NP")));
  // A change of country also has to choose a state, since the old one belongs to another country.
  // It takes the first active one.
  EXPECT_EQ(p->selectedState()->key, "hill");
  EXPECT_EQ(*env.prefs.getString("selected_country"), "NP");
  EXPECT_EQ(*env.prefs.getString("selected_state"), "hill");

  // Going back to India takes its first active state (the closed one listed first is passed
  // over), and the choice survives a restart.
  ASSERT_TRUE(p->setCountry(country(*p, "IN")));
  EXPECT_EQ(p->selectedState()->key, "BR");
  EXPECT_EQ(*env.prefs.getString("selected_state"), "BR");
  // Choosing a state resets the size table even when it is the state already selected, so chhapra
  // has to be chosen after this call.
  ASSERT_TRUE(p->setState(state(*p, "BR")));
  ASSERT_TRUE(p->setUnitSize("chhapra"));
  // The second provider sees only what was stored, so this shows that both choices reached the
  // preferences.
  auto again = start();
  EXPECT_EQ(again->selectedState()->key, "BR");
  EXPECT_EQ(again->selectedSizeKey(), QString("chhapra"));
}

TEST_F(UnitProvider, RefusesChoicesOutsideTheTables) {
  auto p = startInBihar();
  QSignalSpy changed(p.get(), &GlobalAreaUnitProvider::changed);
  EXPECT_FALSE(p->setUnitSize("nosuch"));  // would break the chosen-table lookup
  StateModel elsewhere;
  // Hill is a real state, but of Nepal. A search through the states of all countries would find it
  // and pair it with India.
  elsewhere.key = "hill";
  EXPECT_FALSE(p->setState(elsewhere));  // not a state of the selected country
  CountryModel unknown;
  unknown.key = "ZZ";
  EXPECT_FALSE(p->setCountry(unknown));
  // Refused choices must stay silent, or listeners would refresh for nothing.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(p->selectedSizeKey(), QString("patna"));
}

TEST_F(UnitProvider, SelectionIsPrunedToTheState) {
  auto p = startInBihar();
  const AreaUnitPtr bigha = p->getAreaUnitByKey(QString("bigha"));
  // Selecting a unit twice must not list it twice, and it keeps its position.
  p->setUnitSelection(bigha, true);  // already there: stays once
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "kattha", "dhur"}));
  // A unit that belongs to no state is accepted into the selection, since adding does not look it
  // up in the tables.
  p->setUnitSelection(std::make_shared<const AreaUnitModel>(AreaUnitModel{"ghost", "Ghost", 5.0, false}), true);
  // Sorting works on the four entries held, ghost included.
  EXPECT_EQ(keysOf(p->sortedSelectedUnits()).size(), 4);  // not pruned
  // selectedUnits() returns just the units found in the current state's list, so ghost is missing
  // here although it was added.
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "kattha", "dhur"}));
}

TEST_F(UnitProvider, SplitDisplayOffAndOnAgainLeavesEveryUnitUnsplit) {
  auto p = startInBihar();
  p->setSplitMode(true);
  p->setUnitSplit(*p->getAreaUnitByKey(QString("kattha")), true);
  EXPECT_EQ(keysOf(p->splitUnitsSorted()), QStringList{"kattha"});
  // Switching off clears the marks themselves and does not merely hide them, so an old split does
  // not reappear when the display is switched on again.
  p->setSplitMode(false);
  EXPECT_TRUE(p->splitUnitsSorted().empty());
  p->setSplitMode(true);
  EXPECT_FALSE(p->isUnitSplitEnabled(*p->getAreaUnitByKey(QString("kattha"))));
  // The flag is stored as false and not removed, which is what the next start reads.
  EXPECT_EQ(*env.prefs.getBool("split_kattha"), false);
  auto again = start();
  // The mode itself was stored as on, while no unit is marked, so a restart shows split display
  // without any split units.
  EXPECT_TRUE(again->splitMode());
  EXPECT_TRUE(again->splitUnitsSorted().empty());
}

TEST_F(UnitProvider, PinsKeepTheirOrder) {
  auto p = startInBihar();
  p->togglePin("dhur");
  p->togglePin("ft");
  p->togglePin("bigha");
  // Pins keep the order in which they were set, with area units and length units in one common
  // list.
  EXPECT_EQ(p->pinnedUnitKeys(), (QStringList{"dhur", "ft", "bigha"}));
  p->togglePin("dhur");
  EXPECT_FALSE(p->isPinned("dhur"));
  // Unpinning removed dhur from the front, so pinning it again adds it at the end.
  p->togglePin("dhur");
  EXPECT_EQ(*env.prefs.getStringList("pinned_units"), (QStringList{"ft", "bigha", "dhur"}));
}

TEST_F(UnitProvider, CustomAreaUnitLivesSelectedUntilTheEndOfTheRun) {
  env.prefs.setString("selected_state", "BR");
  // The last three digits of the clock differ from the default so that they can be recognised in
  // the key.
  auto p = start(1'700'000'000'123);
  const AreaUnitPtr kattha = p->getAreaUnitByKey(QString("kattha"));
  ASSERT_TRUE(p->addCustomUnit(*kattha, "Tri", 3));
  const AreaUnitPtr made = p->selectedState()->units.back();
  EXPECT_EQ(made->key, "custom_1700000000123");
  EXPECT_TRUE(made->isCustom);
  // The size is fixed when the unit is made, from the table chosen at that moment: 3 × 1361.25.
  EXPECT_DOUBLE_EQ(*made->fixedSqft, 4083.75);
  // A new unit is selected at once, at the end of the selection and next to the default Bigha.
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "custom_1700000000123"}));
  EXPECT_EQ(*env.prefs.getStringList("custom_units"), QStringList{"custom_1700000000123|Tri|4083.75"});
  EXPECT_FALSE(env.prefs.contains("selected_units"));  // not written

  auto again = start();
  EXPECT_EQ(again->selectedState()->units.back()->key, "custom_1700000000123");
  // The unit is back in the state's list, but its selection was held in memory only, so the start
  // falls back to the first unit.
  EXPECT_EQ(keysOf(again->selectedUnits()), QStringList{"bigha"});
  // Its size is its own, whatever table is chosen.
  again->setUnitSize("chhapra");
  EXPECT_DOUBLE_EQ(again->unitSqft(*again->selectedState()->units.back()), 4083.75);
}

TEST_F(UnitProvider, CustomUnitsGetUniqueKeysAndRefuseBadInput) {
  auto p = startInBihar();  // the clock stands still: every unit is made in the same millisecond
  const AreaUnitPtr dhur = p->getAreaUnitByKey(QString("dhur"));
  QSignalSpy changed(p.get(), &GlobalAreaUnitProvider::changed);
  // The bar separates the fields of a stored entry, so a name containing one could not be read
  // back.
  EXPECT_FALSE(p->addCustomUnit(*dhur, "Bad|Name", 2));
  EXPECT_FALSE(p->addCustomUnit(*dhur, "Zero", 0));
  EXPECT_FALSE(p->addCustomUnit(*dhur, "Less", -1));
  EXPECT_FALSE(p->addCustomUnit(*dhur, "NaN", std::nan("")));
  // 1e308 is a finite count, but times 68.0625 it exceeds the largest double, about 1.8e308. The
  // product has to be checked, not just the count.
  EXPECT_FALSE(p->addCustomUnit(*dhur, "Huge", 1e308));  // the size would not be finite
  const MeasuringUnitModel ft = *p->getMeasuringUnitByKey(QString("ft"));
  EXPECT_FALSE(p->addCustomMeasuringUnit(ft, "a|b", 2));
  EXPECT_FALSE(p->addCustomMeasuringUnit(ft, "Inf", INFINITY));
  // This has to come before the successful calls below, each of which would add a signal.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(env.prefs.contains("custom_units"));

  // Both area units are made in the same millisecond, so the second moves on to the next free
  // number. Length units count separately under their own prefix and start at the same time again.
  ASSERT_TRUE(p->addCustomUnit(*dhur, "One", 1));
  ASSERT_TRUE(p->addCustomUnit(*dhur, "Two", 2));
  ASSERT_TRUE(p->addCustomMeasuringUnit(ft, "Lamba", 9));
  ASSERT_TRUE(p->addCustomMeasuringUnit(ft, "Lambi", 0.25));
  EXPECT_EQ(*env.prefs.getStringList("custom_units"),
            (QStringList{"custom_1700000000000|One|68.0625", "custom_1700000000001|Two|136.125"}));
  EXPECT_EQ(*env.prefs.getStringList("custom_measuring_units"),
            (QStringList{"custom_measure_1700000000000|Lamba|9.0", "custom_measure_1700000000001|Lambi|0.25"}));
  // A new length unit becomes the selected one, so the later of the two is selected now.
  EXPECT_EQ(p->selectedMeasuringUnit()->name, "Lambi");
  // Updating refuses the same names as adding.
  EXPECT_FALSE(p->updateCustomAreaUnit(*dhur, "custom_1700000000000", "x|y", 2));
}

TEST_F(UnitProvider, UpdatingMatchesTheExactKeyAndMovesTheEntryLast) {
  env.prefs.setString("selected_state", "BR");
  env.prefs.setStringList("custom_units", {"custom_1|A|10.0", "custom_10|B|20.0", "custom_2|C|30.0"});
  auto p = start();
  const AreaUnitPtr dhur = p->getAreaUnitByKey(QString("dhur"));
  // Units restored from the preferences are not selected by themselves, so this one is selected by
  // hand to check what an update does to the selection.
  p->setUnitSelection(p->getAreaUnitByKey(QString("custom_1")), true);
  ASSERT_TRUE(p->updateCustomAreaUnit(*dhur, "custom_1", "A2", 2));
  // custom_1 is moved to the end with its new size of 2 × 68.0625. custom_10 begins with the same
  // characters and must be left alone, so keys are compared in full.
  EXPECT_EQ(*env.prefs.getStringList("custom_units"),
            (QStringList{"custom_10|B|20.0", "custom_2|C|30.0", "custom_1|A2|136.125"}));
  // It keeps its place in the state's list and in the selection.
  EXPECT_EQ(p->selectedState()->units[4]->name, "A2");
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "custom_1"}));
  // Units are shared as constant objects and cannot be changed in place. An update has to put a
  // new object into the selection as well as into the state's list, or the old name would remain
  // here.
  EXPECT_EQ(p->selectedUnits()[1]->name, "A2");

  // Unknown keys and the tables' own units change nothing and do not notify.
  QSignalSpy changed(p.get(), &GlobalAreaUnitProvider::changed);
  test::WriteLog log(env.prefs);
  EXPECT_FALSE(p->updateCustomAreaUnit(*dhur, "custom_3", "X", 1));
  // Kattha exists but comes from the tables; finding the key is not enough, the unit must also be
  // custom.
  EXPECT_FALSE(p->updateCustomAreaUnit(*dhur, "kattha", "X", 1));
  EXPECT_FALSE(p->updateCustomMeasuringUnit(*p->getMeasuringUnitByKey(QString("ft")), "custom_measure_9", "X", 1));
  EXPECT_EQ(changed.count(), 0);
  // A refused update must not even rewrite a list with the content it already had.
  EXPECT_TRUE(log.keys.isEmpty());

  // Deleting custom_1 leaves custom_10 alone.
  ASSERT_TRUE(p->deleteCustomAreaUnit("custom_1"));
  EXPECT_EQ(*env.prefs.getStringList("custom_units"), (QStringList{"custom_10|B|20.0", "custom_2|C|30.0"}));
}

TEST_F(UnitProvider, DeletingACustomAreaUnitRemovesItEverywhere) {
  auto p = startInBihar();
  ASSERT_TRUE(p->addCustomUnit(*p->getAreaUnitByKey(QString("dhur")), "Tridhur", 3));
  const QString key = p->selectedState()->units.back()->key;
  // The unit is now placed wherever a key can be held: in the list, the selection, the split marks
  // and the pins. Deleting has to clear each of them.
  p->setSplitMode(true);
  p->setUnitSplit(*p->selectedState()->units.back(), true);
  p->togglePin("bigha");
  p->togglePin(key);
  ASSERT_TRUE(p->deleteCustomAreaUnit(key));
  EXPECT_EQ(p->getAreaUnitByKey(key)->key, "bigha");  // gone: the first unit answers
  EXPECT_EQ(keysOf(p->selectedUnits()), (QStringList{"bigha", "kattha", "dhur"}));
  // The object is gone, so a model with the same key is made up for the question. Split marks are
  // looked up by key, and the other fields do not matter.
  EXPECT_FALSE(p->isUnitSplitEnabled(AreaUnitModel{key, "", 1.0, true}));
  EXPECT_EQ(p->pinnedUnitKeys(), QStringList{"bigha"});
  // Deleting the last custom unit leaves an empty list stored, not a missing key.
  EXPECT_EQ(*env.prefs.getStringList("custom_units"), QStringList());
  // Adding the unit did not write the selection, but deleting does, so this stored list is current
  // and free of the deleted key.
  EXPECT_EQ(*env.prefs.getStringList("selected_units"), (QStringList{"bigha", "kattha", "dhur"}));
  EXPECT_EQ(*env.prefs.getStringList("pinned_units"), QStringList{"bigha"});
}

TEST_F(UnitProvider, DeletingTheSelectedLengthUnitFallsBackUntilTheNextStart) {
  auto p = startInBihar();
  const MeasuringUnitModel ft = *p->getMeasuringUnitByKey(QString("ft"));
  ASSERT_TRUE(p->addCustomMeasuringUnit(ft, "Lamba", 9));
  // Adding made the unit the selected one, which is how its key is found here.
  const QString key = p->selectedMeasuringUnit()->key;
  // Adding selects the unit without storing that choice. This call stores it, so that the
  // preferences name the unit once it is deleted.
  p->setMeasuringUnit(*p->selectedMeasuringUnit());
  ASSERT_TRUE(p->updateCustomMeasuringUnit(ft, key, "Lamba", 10));
  // The selected unit must show the new factor: 10 × 1 foot in place of 9.
  EXPECT_DOUBLE_EQ(p->selectedMeasuringUnit()->toFeet, 10);
  ASSERT_TRUE(p->deleteCustomMeasuringUnit(key));
  EXPECT_EQ(p->selectedMeasuringUnit()->key, "ft");
  EXPECT_EQ(*env.prefs.getString("selected_measuring_unit"), key);  // still names the deleted unit
  auto again = start();
  // The stored key matches no length unit any more, so the start takes the first one, and the
  // three units of the tables are all that is left.
  EXPECT_EQ(again->selectedMeasuringUnit()->key, "ft");
  EXPECT_EQ(again->root()->measuringUnits.size(), 3u);
}

TEST_F(UnitProvider, StoredCustomEntriesAreCheckedAtStart) {
  env.prefs.setString("selected_state", "BR");
  // Seven entries are stored and one becomes a unit. For a repeated key the first entry wins, and
  // a key from the tables cannot be taken over.
  env.prefs.setStringList("custom_units", {
      "custom_1|Good|100.0",
      "custom_2|Two fields",
      "custom_3|Four|fields|1.0",
      "custom_4|Unreadable|abc",  // no usable size: skipped, kept stored
      "custom_5|Zero|0.0",
      "custom_1|Again|5.0",       // the key is taken
      "dhur|Clash|5.0",           // so is a key of the tables
  });
  env.prefs.setStringList("custom_measuring_units", {
      "custom_measure_1|Lamba|9.0", "custom_measure_2|Odd|abc", "custom_measure_3|Neg|-2.0", "bad"});
  auto p = start();
  QStringList custom;
  // The tables' own units are passed over, so the list holds just what came from the stored
  // entries.
  for (const AreaUnitPtr& unit : p->selectedState()->units)
    if (unit->isCustom) custom << unit->name;
  EXPECT_EQ(custom, QStringList{"Good"});
  QStringList lengths;
  for (const MeasuringUnitModel& unit : p->root()->measuringUnits)
    if (unit.isCustom) lengths << unit.name + "=" + NumberText::shortest(unit.toFeet);
  EXPECT_EQ(lengths, (QStringList{"Lamba=9.0", "Odd=1.0"}));  // an unreadable factor reads as 1 foot
  // Reading leaves the stored list alone, so entries that were skipped are not lost.
  EXPECT_EQ(env.prefs.getStringList("custom_units")->size(), 7);
}

// A stored entry holds a key, a name and a size but no state. While the program runs the unit sits
// in the list of the state it was made in; after a restart it joins whichever state is selected
// then.
TEST_F(UnitProvider, CustomUnitsStayWithTheStateSelectedAtStart) {
  env.prefs.setString("selected_state", "BR");
  auto p = start();
  ASSERT_TRUE(p->addCustomUnit(*p->getAreaUnitByKey(QString("dhur")), "Tridhur", 3));
  ASSERT_TRUE(p->setState(state(*p, "WB")));
  EXPECT_EQ(p->selectedState()->units.size(), 5u);  // out of view here
  ASSERT_TRUE(p->setState(state(*p, "BR")));
  // Leaving the state and coming back does not drop the unit, because it was added to the tables
  // held in memory.
  EXPECT_EQ(p->selectedState()->units.back()->name, "Tridhur");
  ASSERT_TRUE(p->setState(state(*p, "WB")));
  auto again = start();  // attached to the state selected now
  EXPECT_EQ(again->selectedState()->key, "WB");
  EXPECT_EQ(again->selectedState()->units.back()->name, "Tridhur");
}

// The preference file follows behind: a write that fails later keeps the choice for this run and
// is reported by the store, not by the choice.
TEST_F(UnitProvider, AFailedWriteNeitherStopsTheStartNorTheChoice) {
  // The store's folder cannot be made: every write fails.
  env.serve(test::smallTables());
  // An ordinary file takes the place where the store would need a folder.
  test::UnitsEnv::write(env.home.file("blocker"), "file");
  platform::PreferenceStore broken(env.home.file("blocker/prefs.json"));
  GlobalAreaUnitProvider p(broken, env.http, env.settings);
  // Reading this store finds no choices, so the start takes the defaults and tries to write the
  // repaired size key, which must not stop it.
  test::runTask(p.init());
  ASSERT_TRUE(p.isLoaded());
  EXPECT_EQ(p.selectedSizeKey(), QString("patna"));  // repaired in memory

  QSignalSpy changed(&p, &GlobalAreaUnitProvider::changed);
  // True means the choice was accepted in memory; it says nothing about the file.
  EXPECT_TRUE(p.setUnitSize("chhapra"));
  EXPECT_EQ(p.selectedSizeKey(), QString("chhapra"));
  EXPECT_EQ(changed.count(), 1);
  // Writing is put off, so the failure only shows when the store is told to finish it.
  EXPECT_FALSE(test::runTask(broken.flush()));
  EXPECT_FALSE(broken.lastError().isEmpty());
}

TEST_F(UnitProvider, StaysUnloadedWithoutTables) {
  // No provider was started before in this test, so there are no cached tables to fall back on
  // either.
  env.stopServing();
  GlobalAreaUnitProvider p(env.prefs, env.http, env.settings);
  QSignalSpy changed(&p, &GlobalAreaUnitProvider::changed);
  test::runTask(p.init());
  EXPECT_FALSE(p.isLoaded());
  EXPECT_FALSE(p.loadError().isEmpty());
  // A failed load is reported through loadError(), and changed() stays silent because there is
  // nothing new to show.
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(UnitProvider, ACountryWithoutActiveStatesIsPassedOverAtStart) {
  Json tables = test::smallTables();
  // The country goes to the front and has no isActive flag, so it counts as active. Picking simply
  // the first active country would end here, with no state to select.
  tables["countries"].insert(tables["countries"].begin(), Json::parse(R"(
      {"key": "BD", "name": "Bangladesh", "states": [{"key": "d", "name": "Dhaka", "isActive": false, "units": []}]})"));
  env.serve(tables);
  env.prefs.setString("selected_country", "BD");  // stored before its states were closed
  auto p = start();
  ASSERT_TRUE(p->isLoaded());
  // Neither the stored key nor the first place in the list is enough: a country also needs an
  // active state to be chosen.
  EXPECT_EQ(p->selectedCountry()->key, "IN");
  EXPECT_EQ(p->selectedState()->key, "BR");
}

}  // namespace
}  // namespace zemlora

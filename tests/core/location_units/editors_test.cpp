/*
 * Drives the two custom unit editors and the rules that order units and place menus in the
 * location sheet. An editor takes a name, a count and a base unit as typed, and submit() either
 * hands them to the provider or refuses and keeps the fields. beginEdit() fills the same fields
 * from an existing custom unit and switches the editor to edit mode until a save or cancel. The
 * fixture gives each test its own provider, started in Bihar from served tables, while the sheet
 * rules are mostly tested without one.
 */
#include <gtest/gtest.h>

#include "tables_fixture.h"
#include "core/location_units/custom_area_unit_editor.h"
#include "core/location_units/custom_measuring_unit_editor.h"
#include "core/location_units/location_sheet_rules.h"

namespace zemlora {
namespace {

// The tables and the stored choice must be in place before start(), which reads them. The provider
// is declared after env and so is destroyed first, while the preferences it uses still exist.
class Editors : public ::testing::Test {
protected:
  Editors() {
    env.serve(test::smallTables());
    env.prefs.setString("selected_country", "IN");
    env.prefs.setString("selected_state", "BR");
    provider = env.start();
  }
  test::UnitsEnv env;
  std::unique_ptr<GlobalAreaUnitProvider> provider;
};

TEST_F(Editors, CreatesAnAreaUnitFromATrimmedNameAndACount) {
  CustomAreaUnitEditor editor(*provider);
  EXPECT_EQ(editor.heading(), "Create Custom Unit");
  EXPECT_EQ(editor.nameHint(), "e.g. Tridhur");
  editor.setName(QStringLiteral("  Tridhur "));
  editor.setValue(QStringLiteral("3"));
  editor.chooseBase(QStringLiteral("dhur"));
  ASSERT_TRUE(editor.submit());
  // A new unit is appended to the list of the selected state, which is why back() finds it.
  const AreaUnitPtr made = provider->selectedState()->units.back();
  EXPECT_EQ(made->name, "Tridhur");
  EXPECT_EQ(made->fixedSqft, 3 * 68.0625);
  // The selection holds the very same shared object as the state's list, not just a unit with an
  // equal key.
  EXPECT_EQ(provider->selectedUnits().back(), made);
  // A successful save empties the form so that the next unit starts afresh.
  EXPECT_EQ(editor.name(), "");
  EXPECT_EQ(editor.value(), "");
  EXPECT_FALSE(editor.baseUnit());
}

TEST_F(Editors, RefusesInputThatCannotMakeAUnitWithoutChangingAnything) {
  struct Case {
    const char* name;
    const char* value;
    const char* base;
  };
  // The cases cover a count that is zero, negative, missing or unreadable, a name that is blank
  // after trimming or holds the bar that separates stored fields, and a base unit that is not
  // chosen or not known.
  const std::vector<Case> cases = {{"Tridhur", "0", "dhur"},   {"Tridhur", "-3", "dhur"}, {"Tridhur", "", "dhur"},
                                   {"Tridhur", "abc", "dhur"}, {"   ", "3", "dhur"},      {"Tri|dhur", "3", "dhur"},
                                   {"Tridhur", "3", nullptr},  {"Tridhur", "3", "gone"}};
  for (const Case& c : cases) {
    CustomAreaUnitEditor editor(*provider);
    editor.setName(QString::fromUtf8(c.name));
    editor.setValue(QString::fromUtf8(c.value));
    if (c.base) editor.chooseBase(QString::fromUtf8(c.base));
    // The provider is shared by the cases, so the count is taken anew before each attempt.
    const std::size_t before = provider->selectedState()->units.size();
    EXPECT_FALSE(editor.submit()) << c.name << " " << c.value;
    EXPECT_EQ(provider->selectedState()->units.size(), before);
    EXPECT_EQ(editor.name(), QString::fromUtf8(c.name));  // the typed text stays
  }
}

TEST_F(Editors, EditsAnAreaUnitOnTheLargestBaseItIsAWholeNumberOf) {
  const AreaUnitPtr dhur = provider->getAreaUnitByKey(QString("dhur"));
  provider->addCustomUnit(*dhur, QStringLiteral("Tridhur"), 3);
  const QString key = provider->selectedState()->units.back()->key;
  // The unit is pinned before the edit to show further down that saving keeps the pin.
  provider->togglePin(key);
  CustomAreaUnitEditor editor(*provider);
  QSignalSpy started(&editor, &CustomUnitEditor::editStarted);
  // The base is found by dividing the stored 204.1875 square feet by each size: 0.0075 Bigha and
  // 0.15 Kattha are not whole, 3 Dhur is.
  ASSERT_TRUE(editor.beginEdit(key));
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(editor.sectionTitle(), "Edit Area Unit");
  EXPECT_EQ(editor.heading(), "Update Area Unit");
  EXPECT_EQ(editor.nameHint(), "");
  EXPECT_EQ(editor.name(), "Tridhur");
  EXPECT_EQ(editor.baseUnit()->key, "dhur");  // Bigha and Kattha do not divide it
  EXPECT_EQ(editor.value(), "3.0");

  // Save with an empty name: stays in edit mode with its fields.
  editor.setName(QString());
  // A refused save must not leave edit mode, or the next attempt would create a second unit and
  // leave the first as it was.
  EXPECT_FALSE(editor.submit());
  EXPECT_TRUE(editor.isEditing());
  EXPECT_EQ(editor.value(), "3.0");

  // The base unit stays Dhur from beginEdit(), so only the name and the count change and the new
  // size is 4 × 68.0625 = 272.25.
  editor.setName(QStringLiteral("Chaudhur"));
  editor.setValue(QStringLiteral("4"));
  ASSERT_TRUE(editor.submit());
  EXPECT_FALSE(editor.isEditing());
  EXPECT_EQ(editor.sectionTitle(), "Custom Area Unit");
  const AreaUnitPtr edited = provider->getAreaUnitByKey(key);
  EXPECT_EQ(edited->name, "Chaudhur");
  EXPECT_EQ(edited->fixedSqft, 4 * 68.0625);
  EXPECT_TRUE(provider->isPinned(key));
  // Saving replaces the unit under its old key, so its place in the selection remains.
  EXPECT_EQ(provider->selectedUnits().back()->key, key);

  // Edit then Cancel: back to create mode with empty fields.
  editor.beginEdit(key);
  editor.cancel();
  EXPECT_EQ(editor.heading(), "Create Custom Unit");
  EXPECT_EQ(editor.name(), "");

  // Units from the tables cannot be edited.
  EXPECT_FALSE(editor.beginEdit(QStringLiteral("dhur")));
  // A refused beginEdit() leaves the editor in create mode.
  EXPECT_FALSE(editor.isEditing());
}

TEST_F(Editors, AWholeCountSurvivesSizesThatAreNotExactInBinary) {
  provider->setUnitSize(QStringLiteral("chhapra"));  // Kattha 1742.4: 3 × 1742.4 ÷ 1742.4 is not 3 exactly
  provider->addCustomUnit(*provider->getAreaUnitByKey(QString("kattha")), QStringLiteral("Tikattha"), 3);
  CustomAreaUnitEditor editor(*provider);
  // The editor has only the stored product to work back from, so a strict test for a whole
  // quotient could pass Kattha over. The quotient must be compared with a small tolerance.
  ASSERT_TRUE(editor.beginEdit(provider->selectedState()->units.back()->key));
  EXPECT_EQ(editor.baseUnit()->key, "kattha");
  EXPECT_EQ(editor.value(), "3.0");
}

TEST_F(Editors, SavingAUnitDeletedMeanwhileLeavesEditModeAndChangesNothing) {
  provider->addCustomUnit(*provider->getAreaUnitByKey(QString("dhur")), QStringLiteral("Tridhur"), 3);
  const QString key = provider->selectedState()->units.back()->key;
  CustomAreaUnitEditor editor(*provider);
  editor.beginEdit(key);
  provider->deleteCustomAreaUnit(key);
  // The list is read after the deletion, so the comparison below shows that the late save does not
  // bring the unit back.
  const QStringList stored = *env.prefs.getStringList("custom_units");
  // True here means the editor is finished with the edit, not that something was written.
  EXPECT_TRUE(editor.submit());
  EXPECT_FALSE(editor.isEditing());
  EXPECT_EQ(*env.prefs.getStringList("custom_units"), stored);
}

TEST_F(Editors, CreatesAndEditsLengthUnits) {
  CustomMeasuringUnitEditor editor(*provider);
  EXPECT_EQ(editor.heading(), "Create Custom Measuring Unit");
  EXPECT_EQ(editor.nameHint(), "e.g. Lamba");
  editor.setName(QStringLiteral("Lamba"));
  editor.setValue(QStringLiteral("3"));
  editor.chooseBase(QStringLiteral("gaj"));
  ASSERT_TRUE(editor.submit());
  // This is a copy, so it still holds the old key and 9 feet after the edit below changes the
  // provider's list.
  const MeasuringUnitModel made = provider->root()->measuringUnits.back();
  EXPECT_EQ(made.toFeet, 9);
  EXPECT_EQ(provider->selectedMeasuringUnit()->key, made.key);

  // Unlike the area editor, which looks for the largest base, this one takes the first fitting
  // unit in list order: 9 feet are also 3 Gaj, yet Feet comes first.
  ASSERT_TRUE(editor.beginEdit(made.key));
  EXPECT_EQ(editor.heading(), "Update Measuring Unit");
  EXPECT_EQ(editor.baseUnit()->key, "ft");  // the first unit it is a whole number of
  EXPECT_EQ(editor.value(), "9.0");
  editor.setValue(QStringLiteral("10"));
  ASSERT_TRUE(editor.submit());
  EXPECT_EQ(provider->getMeasuringUnitByKey(made.key)->toFeet, 10);
  // The selection follows the edited unit without being chosen again: 10 × 1 foot.
  EXPECT_EQ(provider->selectedMeasuringUnit()->toFeet, 10);
}

TEST_F(Editors, ClearingTheFieldsKeepsTheMode) {
  provider->addCustomUnit(*provider->getAreaUnitByKey(QString("dhur")), QStringLiteral("Tridhur"), 3);
  CustomAreaUnitEditor editor(*provider);
  editor.beginEdit(provider->selectedState()->units.back()->key);
  // Clearing empties the fields but remains in edit mode, whereas cancel() also goes back to
  // create mode.
  editor.clearFields();
  EXPECT_TRUE(editor.isEditing());
  EXPECT_EQ(editor.name(), "");
  EXPECT_FALSE(editor.baseUnit());
}

TEST_F(Editors, SheetListsPinnedUnitsFirstThenByName) {
  // The lambda returns a pointer into the country's own list, so setState() receives a full state
  // and not one made up from a key.
  provider->setState(*[&] {
    for (const StateModel& s : provider->selectedCountry()->states)
      if (s.key == "WB") return &s;
    return static_cast<const StateModel*>(nullptr);
  }());
  // The order is worked out again at each call, so pins set between two calls show in the second.
  auto names = [&] {
    QStringList result;
    for (const AreaUnitPtr& u : LocationSheetRules::listOrder(provider->selectedState()->units, *provider)) result << u->name;
    return result;
  };
  EXPECT_EQ(names(), (QStringList{"Bare", "Bigha", "Decimal", "Katha", "Satak"}));
  provider->togglePin(QStringLiteral("satak"));
  provider->togglePin(QStringLiteral("decimal"));
  // Satak was pinned first but Decimal leads: among pinned units the name decides, not the order
  // of pinning.
  EXPECT_EQ(names(), (QStringList{"Decimal", "Satak", "Bare", "Bigha", "Katha"}));

  // The list is copied so that the two extra units with awkward names do not enter the provider.
  std::vector<MeasuringUnitModel> lengths = provider->root()->measuringUnits;
  lengths.push_back(MeasuringUnitModel{"k", "bigha", 2, true});
  lengths.push_back(MeasuringUnitModel{"K", "Katha", 2, true});
  provider->togglePin(QStringLiteral("m"));
  QStringList lengthNames;
  for (const MeasuringUnitModel& u : LocationSheetRules::listOrder(lengths, *provider)) lengthNames << u.name;
  EXPECT_EQ(lengthNames, (QStringList{"Meter", "Feet", "Gaj", "Katha", "bigha"}));  // upper case first
}

TEST(LocationSheetRules, MenusOfferEditAndDeleteOnlyForTheUsersUnits) {
  EXPECT_EQ(LocationSheetRules::menuEntries(false, false), QStringList{"Pin"});
  EXPECT_EQ(LocationSheetRules::menuEntries(false, true), QStringList{"Unpin"});
  EXPECT_EQ(LocationSheetRules::menuEntries(true, false), (QStringList{"Edit", "Pin", "Delete"}));
  EXPECT_EQ(LocationSheetRules::menuEntries(true, true), (QStringList{"Edit", "Unpin", "Delete"}));
}

TEST(LocationSheetRules, MenusStayInsideTheWindow) {
  using LocationSheetRules::menuPosition;
  const QSize window(1000, 700);
  // The menu still fits at x 840 in the check below, so it is at most 160 wide. Here it is moved
  // back to 832, which leaves at least 8 pixels free at the edge.
  EXPECT_EQ(menuPosition({950, 100}, LocationSheetRules::kAreaMenuSize, window), QPoint(832, 100));
  EXPECT_EQ(menuPosition({100, 650}, LocationSheetRules::kAreaMenuSize, window), QPoint(100, 552));
  EXPECT_EQ(menuPosition({900, 650}, LocationSheetRules::kItemMenuSize, window), QPoint(842, 572));
  EXPECT_EQ(menuPosition({840, 560}, LocationSheetRules::kAreaMenuSize, window), QPoint(840, 560));  // just fits
  // In a window smaller than the menu the subtraction goes below zero, so the position is held at
  // the top left corner.
  EXPECT_EQ(menuPosition({50, 50}, LocationSheetRules::kAreaMenuSize, QSize(100, 100)), QPoint(0, 0));
}

TEST(LocationSheetRules, AStateWithoutTablesOffersOneStandardItem) {
  StateModel plain;
  const auto items = LocationSheetRules::unitSizeItems(&plain);
  ASSERT_EQ(items.size(), 1u);
  // An item without a key stands for having no size table, so a state without tables still has one
  // entry to show.
  EXPECT_FALSE(items[0].key);
  EXPECT_EQ(items[0].label, "Standard");
  plain.unitSizes.push_back(UnitSizeModel{"p", "Patna", {}});
  EXPECT_EQ(LocationSheetRules::unitSizeItems(&plain)[0].key, QString("p"));
}

}  // namespace
}  // namespace zemlora

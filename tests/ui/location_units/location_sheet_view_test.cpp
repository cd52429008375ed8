/*
 * Drives the location sheet and the unit conversion screen with clicks, typed keys and
 * accessibility actions, then checks the outcome in the widgets, in the shared provider and in the
 * converter's cards. The sheet tests open the conversion screen first and lay the sheet over it,
 * so one change of setting can be followed from the sheet to the provider and on to the cards. The
 * screen tests start from a bare environment and open the screen themselves. Steps inside a test
 * build on the state that earlier steps left, so their order matters.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "screens_fixture.h"
#include "core/location_units/custom_area_unit_editor.h"
#include "ui/kit/custom_dropdown.h"
#include "ui/location_units/custom_unit_editor_card.h"
#include "ui/location_units/location_selector_sheet.h"
#include "ui/kit/popup_menu.h"
#include "ui/conversion/converter_view.h"
#include "ui/kit/toggle_switch.h"
#include "ui/conversion/unit_card.h"
#include "ui/conversion/unit_conversion_screen.h"
#include "core/conversion/unit_converter_state.h"
#include "ui/keypad/calculator_host.h"

namespace zemlora {
namespace {

using test::ScreensEnv;

// Hidden buttons with the same name are passed over, so a match is one the user could click. The
// result is null when nothing matches.
QPushButton* buttonNamed(QWidget* parent, const QString& name) {
  for (QPushButton* button : parent->findChildren<QPushButton*>())
    if (button->accessibleName() == name && button->isVisible()) return button;
  return nullptr;
}

// The list keeps the order of the child search, so comparing it with an expected list checks the
// order of the entries as well as their texts.
QStringList menuEntries(PopupMenu* menu) {
  QStringList entries;
  for (QPushButton* button : menu->findChildren<QPushButton*>()) entries << button->text();
  return entries;
}

// Picks an item as a user does: open the list, click the entry with that name, then let pending
// events run so the list can finish closing. The ASSERT leaves this helper only; the calling test
// records the failure and goes on.
void choose(CustomDropdown* dropdown, const QString& label) {
  dropdown->open();
  QPushButton* item = buttonNamed(dropdown->listPanel(), label);
  ASSERT_NE(item, nullptr) << label.toStdString();
  item->click();
  QApplication::processEvents();
}

void typeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  // With the old text selected, the first key replaces it. An empty `text` sends no key and would
  // leave the old text in place.
  field->selectAll();
  QTest::keyClicks(field, text);
}

QStringList cardNames(ConverterView* view) {
  QStringList names;
  for (UnitCard* card : view->cards()) names << card->accessibleName();
  return names;
}

QString cardValue(ConverterView* view, const QString& name) {
  for (UnitCard* card : view->cards())
    if (card->accessibleName() == name) return card->valueText();
  // A missing card yields a text that no value equals, so the comparison fails with a readable
  // message.
  return QStringLiteral("<none>");
}

// Saves what a view looks like when ZEMLORA_SCREENSHOTS names a folder.
void screenshot(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("ZEMLORA_SCREENSHOTS");
  if (folder.isEmpty()) return;
  // Handling one event can post others, such as layout and then paint, so a few rounds run before
  // the picture is taken.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Each test gets a fresh fixture, so settings changed in one do not reach the next. `screen` and
// `sheet` are plain pointers and hold good only while the window and the overlay entry keep those
// widgets alive.
class LocationSheetView : public ::testing::Test {
protected:
  LocationSheetView() {
    env.window.resize(1280, 720);
    env.window.show();
    screen = env.open<UnitConversionScreen>();
    entry = LocationSelectorSheet::show(env.shell());
    // The cast is unchecked: it relies on the entry's content being the sheet that show() has just
    // put there.
    sheet = static_cast<LocationSelectorSheet*>(entry->content());
    QApplication::processEvents();
  }
  ScreensEnv env;
  UnitConversionScreen* screen;
  // Becomes null by itself once the entry is destroyed, so a test can ask about the sheet after
  // closing it.
  QPointer<OverlayEntry> entry;
  LocationSelectorSheet* sheet;
};

// One long walk from the choice of state to custom units. Later steps need the state to be Bihar
// again and use the units made on the way.
TEST_F(LocationSheetView, ChoicesInTheSheetReachTheProviderAndTheConverters) {
  GlobalAreaUnitProvider& provider = env.provider();
  ConverterView* area = screen->converter();
  EXPECT_EQ(cardNames(area), (QStringList{"Bigha", "Kattha", "Decimal", "Dhur"}));
  EXPECT_EQ(sheet->countryDropdown()->shownText(), "India");
  EXPECT_EQ(sheet->sizeDropdown()->shownText(), "Patna");
  screenshot(env.window, QStringLiteral("sheet_1280x720"));

  // Switch state, and back.
  choose(sheet->stateDropdown(), QStringLiteral("West Bengal"));
  EXPECT_EQ(provider.selectedState()->key, "WB");
  EXPECT_EQ(sheet->sizeDropdown()->shownText(), "");  // no tables
  // The cards follow the chosen state at once: four for Bihar, five for West Bengal.
  EXPECT_EQ(cardNames(area).size(), 5);
  choose(sheet->sizeDropdown(), QStringLiteral("Standard"));  // changes nothing
  EXPECT_EQ(provider.selectedSizeKey(), std::nullopt);
  choose(sheet->stateDropdown(), QStringLiteral("Bihar"));
  EXPECT_EQ(area->state().infoTitle(), "Bihar");

  // Pin a unit: it heads the list with the pin mark.
  sheet->showAreaUnitMenu(QStringLiteral("dhur"), QPoint(100, 100));
  ASSERT_TRUE(sheet->areaMenu());
  EXPECT_EQ(menuEntries(sheet->areaMenu()), QStringList{"Pin"});
  buttonNamed(sheet->areaMenu(), QStringLiteral("Pin"))->click();
  EXPECT_TRUE(provider.isPinned(QStringLiteral("dhur")));
  EXPECT_EQ(sheet->unitRowOrder().first(), "dhur");
  // The pin mark stands before the name in the title, hence a check of the ending alone.
  EXPECT_TRUE(sheet->unitRow(QStringLiteral("dhur"))->title->text().endsWith("Dhur"));
  EXPECT_FALSE(sheet->areaMenu());

  // Split display on: a switch on every row, off, enabled only where the unit is checked.
  EXPECT_FALSE(sheet->unitRow(QStringLiteral("bigha"))->split->isVisible());
  sheet->splitModeSwitch()->click();
  EXPECT_TRUE(provider.splitMode());
  for (const QString& key : sheet->unitRowOrder()) {
    const auto* row = sheet->unitRow(key);
    EXPECT_TRUE(row->split->isVisible());
    EXPECT_FALSE(row->split->isChecked());
    EXPECT_EQ(row->split->isEnabled(), row->check->isChecked()) << key.toStdString();
  }
  sheet->unitRow(QStringLiteral("bigha"))->split->click();
  EXPECT_TRUE(provider.isUnitSplitEnabled(*provider.getAreaUnitByKey(QString("bigha"))));
  sheet->unitRow(QStringLiteral("kattha"))->check->click();
  // One unit is checked at the start, so checking Kattha makes two.
  EXPECT_EQ(provider.selectedUnits().size(), 2u);

  // Create "3 Dhur" as a custom unit.
  CustomUnitEditorCard* card = sheet->areaEditorCard();
  // The spaces around the name are dropped when the unit is created, as the check of `made->name`
  // shows.
  typeInto(card->nameField(), QStringLiteral(" Tridhur "));
  typeInto(card->valueField(), QStringLiteral("3"));
  choose(card->baseDropdown(), QStringLiteral("Dhur"));
  card->createButton()->click();
  // A new custom unit is added at the end of the state's units.
  const AreaUnitPtr made = provider.selectedState()->units.back();
  EXPECT_EQ(made->name, "Tridhur");
  // 3 × 68.0625 is 204.1875 square feet. Both numbers are exact in binary, so plain equality is
  // enough.
  EXPECT_EQ(made->fixedSqft, 3 * 68.0625);
  EXPECT_TRUE(sheet->unitRow(made->key)->check->isChecked());
  EXPECT_EQ(card->nameField()->text(), "");
  EXPECT_TRUE(cardNames(area).contains("Tridhur"));
  // Tapping the card makes Dhur the input unit. One Dhur is then a third of a Tridhur, shown with
  // three decimals as 0.333.
  area->state().tapCard(QStringLiteral("dhur"));
  typeInto(area->valueField(), QStringLiteral("1"));
  EXPECT_EQ(cardValue(area, "Tridhur"), "0.333");

  // Edit it: base Dhur, value 3.0; saved as 4 Dhur it keeps its key, its card and the input.
  area->state().tapCard(made->key);
  sheet->showAreaUnitMenu(made->key, QPoint(100, 100));
  // A custom unit can also be edited and deleted; the Dhur from the tables offered Pin alone.
  EXPECT_EQ(menuEntries(sheet->areaMenu()), (QStringList{"Edit", "Pin", "Delete"}));
  buttonNamed(sheet->areaMenu(), QStringLiteral("Edit"))->click();
  EXPECT_EQ(sheet->areaEditorTitle()->text(), "Edit Area Unit");
  EXPECT_EQ(card->nameField()->text(), "Tridhur");
  EXPECT_EQ(card->valueField()->text(), "3.0");
  EXPECT_EQ(card->baseDropdown()->shownText(), "Dhur");
  EXPECT_TRUE(card->saveButton()->isVisible());
  screenshot(env.window, QStringLiteral("sheet_edit_1280x720"));
  typeInto(card->valueField(), QStringLiteral("4"));
  card->saveButton()->click();
  // The title changes back because saving ends the edit and the card creates units again.
  EXPECT_EQ(sheet->areaEditorTitle()->text(), "Custom Area Unit");
  // The unit is looked up again by its key, as `made` was taken before the edit. Four Dhur are
  // 272.25 square feet.
  EXPECT_EQ(provider.getAreaUnitByKey(made->key)->fixedSqft, 4 * 68.0625);
  EXPECT_EQ(area->state().inputUnitKey(), made->key);
  EXPECT_TRUE(area->state().isHighlighted(*area->state().unitByKey(made->key)));

  // A length unit of 9 Feet joins the length converter.
  CustomUnitEditorCard* lengthCard = sheet->measuringEditorCard();
  typeInto(lengthCard->nameField(), QStringLiteral("Lamba"));
  typeInto(lengthCard->valueField(), QStringLiteral("9"));
  choose(lengthCard->baseDropdown(), QStringLiteral("Feet"));
  lengthCard->createButton()->click();
  // Creating a length unit also selects it, with no further choice in the drop-down.
  EXPECT_EQ(sheet->measuringDropdown()->shownText(), "Lamba");
  entry->close();
  QApplication::processEvents();
  screen->setAreaMode(false);
  // The converter is asked for again because length mode has its own, separate from `area`.
  EXPECT_EQ(cardNames(screen->converter()).first(), "Lamba");
  screenshot(env.window, QStringLiteral("length_1280x720"));
}

// Text that has not been saved lives in the field alone. A redraw that rebuilt the editor would
// lose it along with the focus, so provider changes must leave the field in place.
TEST_F(LocationSheetView, RedrawsKeepFocusAndTypedText) {
  QLineEdit* name = sheet->areaEditorCard()->nameField();
  typeInto(name, QStringLiteral("Half"));
  // Without focus to begin with, the later focus check would say nothing about the redraw.
  ASSERT_TRUE(name->hasFocus());
  env.provider().togglePin(QStringLiteral("kattha"));
  env.provider().setSplitMode(true);
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(name->text(), "Half");
  // Choosing another state empties the area editor, which stays open.
  choose(sheet->stateDropdown(), QStringLiteral("Uttar Pradesh"));
  EXPECT_EQ(name->text(), "");
}

TEST_F(LocationSheetView, DropDownsCloseOnAnOutsideClickAndOfferOnlyPinForTableItems) {
  CustomDropdown* country = sheet->countryDropdown();
  country->open();
  ASSERT_TRUE(country->isOpen());
  // The panel's parent takes the clicks that miss the list; a point near its corner lies outside
  // the panel.
  QWidget* layer = country->listPanel()->parentWidget();
  QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
  QApplication::processEvents();
  EXPECT_FALSE(country->isOpen());
  EXPECT_EQ(country->value(), QString("IN"));

  country->open();
  country->showItemMenu(QStringLiteral("NP"), QPoint(10, 10));
  ASSERT_TRUE(country->itemMenu());
  EXPECT_EQ(menuEntries(country->itemMenu()), QStringList{"Pin"});
  buttonNamed(country->itemMenu(), QStringLiteral("Pin"))->click();
  QApplication::processEvents();
  EXPECT_FALSE(country->isOpen());
  // Opening a menu on Nepal's entry does not choose it. Its Pin closes the list and leaves the
  // provider without a pin for that key.
  EXPECT_EQ(env.provider().selectedCountry()->key, "IN");
  EXPECT_FALSE(env.provider().isPinned(QStringLiteral("NP")));

  // Menus stay inside the window: 50 px from the right edge of a 1000 px window.
  env.window.resize(1000, 700);
  QApplication::processEvents();
  sheet->showAreaUnitMenu(QStringLiteral("bigha"), QPoint(950, 100));
  // Asked for at x = 950, the menu moves left to 832, which leaves it 168 px up to the window's
  // edge. The height fits, so y stays 100.
  EXPECT_EQ(sheet->areaMenu()->pos(), QPoint(832, 100));
}

// What a screen reader does: its "toggle" action, or the keyboard's Space, without a mouse click.
void toggleAsAssistiveTechnology(QWidget* widget) {
  // Qt keeps the interface in its own cache, so it must not be deleted here.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->actionInterface(), nullptr);
  ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QApplication::processEvents();
}

// Reads the state that assistive software is told, which could differ from the widget's own
// isChecked().
bool checkedToAssistiveTechnology(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->state().checked;
}

TEST_F(LocationSheetView, SwitchesAndCheckBoxesApplyTheirSettingFromTheKeyboardAndScreenReaders) {
  GlobalAreaUnitProvider& provider = env.provider();
  toggleAsAssistiveTechnology(sheet->splitModeSwitch());
  EXPECT_TRUE(provider.splitMode());
  EXPECT_TRUE(checkedToAssistiveTechnology(sheet->splitModeSwitch()));

  // Kattha is checked before its split switch is used, because that switch is enabled only on
  // checked rows.
  toggleAsAssistiveTechnology(sheet->unitRow(QStringLiteral("kattha"))->check);
  EXPECT_EQ(provider.selectedUnits().size(), 2u);
  toggleAsAssistiveTechnology(sheet->unitRow(QStringLiteral("kattha"))->split);
  EXPECT_TRUE(provider.isUnitSplitEnabled(*provider.getAreaUnitByKey(QString("kattha"))));

  // Space on the focused check box does the same.
  QCheckBox* dhur = sheet->unitRow(QStringLiteral("dhur"))->check;
  dhur->setFocus();
  QTest::keyClick(dhur, Qt::Key_Space);
  // The unit checked at the start, Kattha and now Dhur make three.
  EXPECT_EQ(provider.selectedUnits().size(), 3u);

  // A redraw shows what the provider holds, so nothing toggled is lost.
  provider.togglePin(QStringLiteral("decimal"));
  EXPECT_TRUE(sheet->splitModeSwitch()->isChecked());
  EXPECT_TRUE(sheet->unitRow(QStringLiteral("kattha"))->check->isChecked());
  EXPECT_TRUE(sheet->unitRow(QStringLiteral("kattha"))->split->isChecked());
  EXPECT_TRUE(checkedToAssistiveTechnology(sheet->unitRow(QStringLiteral("dhur"))->check));

  // The action flips the current state, so a second call turns split mode off.
  toggleAsAssistiveTechnology(sheet->splitModeSwitch());
  EXPECT_FALSE(provider.splitMode());
}

TEST_F(LocationSheetView, DropDownsAreComboBoxesNamedByTheirLabel) {
  const std::pair<CustomDropdown*, QString> cases[] = {
      {sheet->countryDropdown(), "Country"},     {sheet->stateDropdown(), "State"},
      {sheet->measuringDropdown(), "Measuring Unit"}, {sheet->sizeDropdown(), "Unit Size"},
      {sheet->areaEditorCard()->baseDropdown(), "Base Unit"}};
  for (const auto& [dropdown, label] : cases) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dropdown);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox) << label.toStdString();
    EXPECT_EQ(face->text(QAccessible::Name), label);
    // The spoken value must be the text on screen, whatever the current choice is.
    EXPECT_EQ(face->text(QAccessible::Value), dropdown->shownText()) << label.toStdString();
    EXPECT_EQ(face->childCount(), 0) << label.toStdString();  // no "arrow_drop_down" text anywhere
    EXPECT_TRUE(face->state().collapsed);
  }
  // A fixed text here keeps the loop from passing when the shown and the spoken value are both
  // empty.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(sheet->stateDropdown())->text(QAccessible::Value), "Bihar");
  // The screen reader's action opens the list.
  QAccessibleInterface* state = QAccessible::queryAccessibleInterface(sheet->stateDropdown());
  state->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(sheet->stateDropdown()->isOpen());
  // The interface fetched before the list opened reports the new state; it need not be queried
  // again.
  EXPECT_TRUE(state->state().expanded);
  sheet->stateDropdown()->close();
}

TEST_F(LocationSheetView, DropDownListsWorkFromTheKeyboard) {
  env.window.activateWindow();
  // Qt names a focus widget only while the application has an active window, so the key steps must
  // wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&env.window));
  CustomDropdown* state = sheet->stateDropdown();
  state->setFocus();
  QTest::keyClick(state, Qt::Key_Return);
  ASSERT_TRUE(state->isOpen());
  auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QString(); };
  // The list opens with the focus on the current choice.
  EXPECT_EQ(focusedName(), "Bihar");
  // Arrows step item to item, never onto the three-dot buttons.
  QStringList walked;
  // From Bihar, two steps down reach West Bengal and Uttar Pradesh; the step up then returns to
  // West Bengal.
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    walked << focusedName();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  walked << focusedName();
  EXPECT_EQ(walked, (QStringList{"West Bengal", "Uttar Pradesh", "West Bengal"}));
  // Tab stays inside the open list.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(state->listPanel()->isAncestorOf(QApplication::focusWidget()));
  // Enter picks the focused item and closes the list.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  // Return acts on whatever has the focus, so the test stops here if that is another item.
  ASSERT_EQ(focusedName(), "Uttar Pradesh");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(state->isOpen());
  EXPECT_EQ(env.provider().selectedState()->key, "UP");
  // The focus goes back to the drop-down, so a keyboard user carries on from where the list was
  // opened.
  EXPECT_EQ(QApplication::focusWidget(), state);
}

TEST_F(LocationSheetView, DoneClosesTheSheet) {
  sheet->doneButton()->click();
  QApplication::processEvents();
  // Both outcomes count as closed: the entry may be destroyed already, or still be on its way out.
  EXPECT_TRUE(entry.isNull() || entry->isClosing());
}

// Nothing is opened here, so a test can set the window size before the screen exists.
class ConversionScreenView : public ::testing::Test {
protected:
  ScreensEnv env;
};

TEST_F(ConversionScreenView, OpensInAreaModeAndStartsEachModeAfresh) {
  env.window.resize(800, 600);
  auto* screen = env.open<UnitConversionScreen>();
  ASSERT_TRUE(screen->isAreaMode());
  ConverterView* area = screen->converter();
  EXPECT_EQ(area->objectName(), "area");
  EXPECT_TRUE(area->state().isHighlighted(area->state().units().front()));
  EXPECT_EQ(screen->focusProxy(), area->valueField());  // the keyboard types the value at once
  typeInto(area->valueField(), QStringLiteral("2"));
  // One Bigha is 20 Kattha here, so 2 Bigha give 40.
  EXPECT_EQ(cardValue(area, "Kattha"), "40.000");
  area->splitSwitch()->click();
  area->state().chooseSplitUnit(0, QStringLiteral("bigha"));
  area->state().chooseSplitUnit(2, QStringLiteral("dhur"));  // Decimal stands between Kattha and Dhur
  typeInto(area->splitField(0), QStringLiteral("2"));
  typeInto(area->splitField(1), QStringLiteral("5"));
  typeInto(area->splitField(2), QStringLiteral("3.25"));
  // The last part keeps three decimals, so 3.25 reads 3.250, while the parts before it are whole
  // numbers.
  EXPECT_EQ(area->splitLineCard()->text(), "2 Bigha  5 Kattha  3.250 Dhur");
  EXPECT_EQ(area->splitUnitBox(0)->currentText(), "Bigha");
  screenshot(env.window, QStringLiteral("area_split_800x600"));

  screen->lengthButton()->click();
  EXPECT_FALSE(screen->isAreaMode());
  EXPECT_EQ(screen->converter()->objectName(), "measure");
  EXPECT_EQ(screen->focusProxy(), screen->converter()->valueField());
  screen->areaButton()->click();
  EXPECT_EQ(screen->converter()->valueField()->text(), "");
  // The 2 typed earlier is gone after the round trip, and without input the cards show 0.
  for (UnitCard* card : screen->converter()->cards()) EXPECT_EQ(card->valueText(), "0");

  // The language changes the title and the mode buttons only.
  env.context->language().toggleLanguage();
  EXPECT_EQ(screen->lengthButton()->text(), QString::fromUtf8("मापन इकाई"));
  EXPECT_EQ(screen->converter()->valueField()->placeholderText(), "Enter value");
}

TEST_F(ConversionScreenView, TheTitleBarLogoStandsOnAWhiteDisc) {
  auto* screen = env.open<UnitConversionScreen>();
  QLabel* logo = screen->findChild<QLabel*>(QStringLiteral("appBarLogo"));
  ASSERT_NE(logo, nullptr);
  // The checks read points 3 pixels in from the middle of the top and left edges, where a disc
  // filling the picture has its rim.
  const QImage badge = logo->pixmap().toImage();
  ASSERT_FALSE(badge.isNull());
  // Without the disc the green logo would sit on the green bar; the disc's rim is white.
  EXPECT_EQ(QColor(badge.pixel(badge.width() / 2, 3)).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(QColor(badge.pixel(3, badge.height() / 2)).rgb(), QColor(Qt::white).rgb());
}

// The limit is strict: at 1100 pixels the keypad is not docked, at 1101 it is. Events run after
// each of these resizes so that the screen has laid itself out before it is asked.
TEST_F(ConversionScreenView, DocksTheKeypadOnlyAboveElevenHundredPixels) {
  env.window.resize(1100, 700);
  auto* screen = env.open<UnitConversionScreen>();
  QApplication::processEvents();
  EXPECT_FALSE(screen->calculatorHost()->isDocked());
  env.window.resize(1101, 700);
  QApplication::processEvents();
  EXPECT_TRUE(screen->calculatorHost()->isDocked());
  env.window.resize(1280, 720);
  typeInto(screen->converter()->valueField(), QStringLiteral("1.5"));
  screenshot(env.window, QStringLiteral("area_1280x720"));
  env.window.resize(800, 600);
  screenshot(env.window, QStringLiteral("area_800x600"));
}

}  // namespace
}  // namespace zemlora

/*
 * Checks the converter's state: one value in a base unit, entered either through a single card or
 * through three split fields, and shown on the cards and as a split line. Editing a text
 * recalculates the value, while switching mode or choosing a unit leaves it alone until the next
 * edit. Units are remembered by key, so a new unit list can arrive while choices are held. The
 * rule given at construction decides which units may follow another in a split. The last test
 * covers the width steps of the page layout.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/conversion/conversion_layout.h"
#include "core/conversion/unit_converter_state.h"

namespace zemlora {
namespace {

using Rule = UnitConverterState::NextRule;

// Factors are square feet per unit, listed largest first. Each unit holds 20 of the next: 27225 /
// 1361.25 = 20 and 1361.25 / 68.0625 = 20.
std::vector<ConverterUnit> biharUnits() {
  return {{"bigha", "Bigha", 27225}, {"kattha", "Kattha", 1361.25}, {"dhur", "Dhur", 68.0625}};
}

QStringList cardTexts(const UnitConverterState& s) {
  QStringList texts;
  for (const ConverterUnit& unit : s.units()) texts << UnitConverterState::cardText(s.cardValue(unit));
  return texts;
}

QStringList keysOf(const std::vector<ConverterUnit>& units) {
  QStringList keys;
  for (const ConverterUnit& unit : units) keys << unit.key;
  return keys;
}

// Turns a row without a unit into an empty string, so tests can compare keys without checking the
// optional first.
QString splitKey(const UnitConverterState& s, int row) {
  const auto unit = s.splitUnit(row);
  return unit ? unit->key : QString();
}

TEST(UnitConverterState, OpensOnTheLargestUnitWithZeroEverywhere) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits(biharUnits(), true);
  EXPECT_EQ(s.inputUnitKey(), QString("bigha"));
  EXPECT_TRUE(s.isHighlighted(s.units()[0]));
  EXPECT_FALSE(s.isHighlighted(s.units()[1]));
  EXPECT_EQ(s.inputText(), "");
  // A zero value reads "0", without the three decimals that positive values get.
  EXPECT_EQ(cardTexts(s), (QStringList{"0", "0", "0"}));
  EXPECT_FALSE(s.isSplitMode());
}

TEST(UnitConverterState, TypingInAUnitOfHundredSquareFeetShowsItInEveryUnit) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits({{"hundred", "Hundred", 100}, {"ten", "Ten", 10}, {"sqft", "Sq ft", 1}}, true);
  s.editInput(QStringLiteral("1"));
  EXPECT_EQ(s.baseValue(), 100);
  EXPECT_EQ(cardTexts(s), (QStringList{"1.000", "10.000", "100.000"}));

  // A tap makes the card the input and writes its value; the value itself stays.
  QSignalSpy changed(&s, &UnitConverterState::changed);
  s.tapCard(QStringLiteral("ten"));
  EXPECT_EQ(changed.count(), 1);
  // The new input text is the card's value, 100 / 10, in the card's own format.
  EXPECT_EQ(s.inputText(), "10.000");
  EXPECT_EQ(s.inputUnitKey(), QString("ten"));
  EXPECT_EQ(s.baseValue(), 100);
  EXPECT_TRUE(s.isHighlighted(s.units()[1]));

  s.editInput(QStringLiteral("1.5"));
  EXPECT_EQ(cardTexts(s)[1], "1.500");
}

TEST(UnitConverterState, ReadsTextLenientlyAndShowsNothingBelowZero) {
  struct Case {
    const char* text;
    double base;
  };
  // Unreadable or infinite text counts as 0, while exponents and blanks around the number are
  // accepted. A negative number is kept as the value, -3 × 100 = -300, and merely shown as "0" on
  // the cards.
  for (const Case& c : std::vector<Case>{{"", 0}, {"abc", 0}, {" 2 ", 200}, {"1e2", 10000}, {"1e400", 0}, {"-3", -300}}) {
    UnitConverterState s(Rule::NextInList);
    s.setUnits({{"hundred", "Hundred", 100}, {"sqft", "Sq ft", 1}}, true);
    s.editInput(QString::fromUtf8(c.text));
    EXPECT_EQ(s.baseValue(), c.base) << c.text;
    if (c.base <= 0) {
      EXPECT_EQ(cardTexts(s), (QStringList{"0", "0"})) << c.text;
    }
  }
  // Too large for a double once converted: counts as nothing rather than "Infinity".
  UnitConverterState s(Rule::NextInList);
  // Both numbers fit in a double but their product, 1e310, does not, so the converted value has to
  // be checked as well as the typed one.
  s.setUnits({{"huge", "Huge", 1e300}}, true);
  s.editInput(QStringLiteral("1e10"));
  EXPECT_EQ(cardTexts(s), QStringList{"0"});
}

TEST(UnitConverterState, SplitsIntoWholeUnitsAndARest) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits(biharUnits(), true);
  // Builds 2 Bigha, 5 Kattha and 3.25 Dhur as one fraction of a Bigha. Seventeen significant
  // digits let the text be read back as the same double, so the split can be expected exactly.
  s.editInput(QString::number(2 + (5 * 1361.25 + 3.25 * 68.0625) / 27225, 'g', 17));
  s.setSplitMode(true);
  EXPECT_TRUE(s.isSplitInput());
  EXPECT_FALSE(s.isHighlighted(s.units()[0]));  // the split fields are the input now
  EXPECT_EQ(splitKey(s, 0), "bigha");
  EXPECT_EQ(splitKey(s, 1), "kattha");
  EXPECT_EQ(splitKey(s, 2), "dhur");
  EXPECT_EQ(s.splitLine(), "2 Bigha  5 Kattha  3.250 Dhur");

  // Tapping the line copies its counts into the split fields, with the same number of decimals as
  // in the line.
  s.tapSplitLine();
  EXPECT_EQ(s.splitText(0), "2");
  EXPECT_EQ(s.splitText(1), "5");
  EXPECT_EQ(s.splitText(2), "3.250");
}

TEST(UnitConverterState, SplitCountsAreNotLostToRounding) {
  // 19 Kattha of the Chhapra table reads 18.999999999999996 Kattha in binary.
  UnitConverterState s(Rule::NextInList);
  s.setUnits({{"bigha", "Bigha", 34848}, {"kattha", "Kattha", 1742.4}, {"dhur", "Dhur", 87.12}}, true);
  s.tapCard(QStringLiteral("kattha"));
  s.editInput(QStringLiteral("19"));
  s.setSplitMode(true);
  // With Bigha on top, cutting the Kattha count straight down would give 18 Kattha and 20.000
  // Dhur. A count that close to a whole number has to be taken as whole.
  s.chooseSplitUnit(0, QStringLiteral("bigha"));
  EXPECT_EQ(s.splitLine(), "0 Bigha  19 Kattha  0.000 Dhur");
  s.tapSplitLine();
  EXPECT_EQ(s.splitText(1), "19");

  // Counts a hair short of a whole number, from split fields.
  s.editSplitText(0, QStringLiteral("0"));
  s.editSplitText(1, QStringLiteral("0"));
  s.editSplitText(2, QStringLiteral("13"));
  EXPECT_EQ(s.splitLine(), "0 Bigha  0 Kattha  13.000 Dhur");
}

TEST(UnitConverterState, ANegativeOrZeroValueShowsNoSplit) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits(biharUnits(), true);
  s.setSplitMode(true);
  // The line needs a value above zero; minus one Bigha gives a negative one.
  s.editSplitText(0, QStringLiteral("-1"));
  EXPECT_LT(s.baseValue(), 0);
  EXPECT_EQ(s.splitLine(), "");
  s.editSplitText(0, QStringLiteral("0"));
  EXPECT_EQ(s.splitLine(), "");
  // With no line to copy, the tap leaves the fields as they were.
  s.tapSplitLine();  // nothing to tap
  EXPECT_EQ(s.splitText(0), "0");
}

TEST(UnitConverterState, SplitUnitsFollowTheChoiceAbove) {
  std::vector<ConverterUnit> units = biharUnits();
  units.insert(units.begin() + 1, {"big2", "Bigha2", 27225});  // same size as Bigha, next in the list
  UnitConverterState s(Rule::NextInList);
  s.setUnits(units, true);
  s.setSplitMode(true);
  EXPECT_EQ(splitKey(s, 1), "big2");
  // A row offers the units that come after the choice in the row above. Under this rule position
  // decides, so a unit of equal size is allowed.
  EXPECT_EQ(keysOf(s.offeredUnits(1)), (QStringList{"big2", "kattha", "dhur"}));

  // Without three units down the chain there is no third unit and no line.
  s.editSplitText(0, QStringLiteral("1"));
  // Only Dhur comes after Kattha, which fills the second row and leaves none for the third. The
  // line needs three units and is therefore blank.
  s.chooseSplitUnit(0, QStringLiteral("kattha"));
  EXPECT_EQ(splitKey(s, 1), "dhur");
  EXPECT_EQ(splitKey(s, 2), "");
  EXPECT_TRUE(s.offeredUnits(2).empty());
  EXPECT_EQ(s.splitLine(), "");

  // Choosing a unit changes neither the value nor the fields; the next edit reads them anew.
  s.chooseSplitUnit(0, QStringLiteral("bigha"));
  EXPECT_EQ(s.splitText(0), "1");
  EXPECT_EQ(s.baseValue(), 27225);
  EXPECT_EQ(s.splitLine(), "1 Bigha  0 Bigha2  0.000 Kattha");
  s.chooseSplitUnit(1, QStringLiteral("kattha"));
  EXPECT_EQ(splitKey(s, 2), "dhur");
  // The edit adds up all fields with the units now chosen: the "1" typed earlier still counts as
  // one Bigha, plus 2 Kattha.
  s.editSplitText(1, QStringLiteral("2"));
  EXPECT_EQ(s.baseValue(), 27225 + 2 * 1361.25);
}

TEST(UnitConverterState, LengthSplitsSkipUnitsOfTheSameFactor) {
  UnitConverterState s(Rule::StrictlySmaller);
  // Factors are feet here. The first two units are equal in length, which this rule does not
  // accept as a step down, so "gaj2" is not offered below "gaj".
  s.setUnits({{"gaj", "Gaj", 3}, {"gaj2", "Yard", 3}, {"ft", "Feet", 1}, {"in", "Inch", 1.0 / 12}}, true);
  s.setSplitMode(true);
  EXPECT_EQ(splitKey(s, 1), "ft");
  EXPECT_EQ(keysOf(s.offeredUnits(1)), (QStringList{"ft", "in"}));
  EXPECT_EQ(keysOf(s.offeredUnits(2)), QStringList{"in"});
  s.editSplitText(0, QStringLiteral("2"));
  s.editSplitText(1, QStringLiteral("1"));
  s.editSplitText(2, QStringLiteral("6"));
  // 2 × 3 + 1 × 1 + 6 / 12 = 7.5. The line reverses it: two Gaj leave 1.5, one foot leaves 0.5,
  // and that is 6 inches.
  EXPECT_EQ(s.baseValue(), 7.5);
  EXPECT_EQ(s.splitLine(), "2 Gaj  1 Feet  6.000 Inch");
}

TEST(UnitConverterState, TheSwitchKeepsEachInputsText) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits(biharUnits(), true);
  s.editInput(QStringLiteral("1"));
  s.setSplitMode(true);
  EXPECT_EQ(s.baseValue(), 27225);  // unchanged until a split field is edited
  s.editSplitText(1, QStringLiteral("3"));
  // The split fields alone make up the new value. The "1" typed on the card is not added; it is
  // kept as text and returns when split mode is left.
  EXPECT_EQ(s.baseValue(), 3 * 1361.25);
  s.setSplitMode(false);
  EXPECT_EQ(s.inputText(), "1");
  EXPECT_EQ(s.baseValue(), 3 * 1361.25);  // the cards keep the split value
  // The split line belongs to split mode and is blank outside it, even with a positive value.
  EXPECT_EQ(s.splitLine(), "");
  s.setSplitMode(true);
  EXPECT_EQ(s.splitText(1), "3");
}

TEST(UnitConverterState, UnitsAreFoundByKeyAcrossUpdates) {
  UnitConverterState s(Rule::NextInList);
  std::vector<ConverterUnit> units = biharUnits();
  // Three Dhur are more than one Dhur, yet the unit is placed last. The state keeps the order it
  // is given, so it can follow Dhur in a split.
  units.push_back({"custom_1", "Tridhur", 3 * 68.0625});
  s.setUnits(units, true);
  s.tapCard(QStringLiteral("custom_1"));
  s.setSplitMode(true);
  s.chooseSplitUnit(0, QStringLiteral("kattha"));
  EXPECT_EQ(splitKey(s, 1), "dhur");
  EXPECT_EQ(splitKey(s, 2), "custom_1");

  // The custom unit edited (same key, new name and size) stays the input and keeps its row.
  units[3] = {"custom_1", "Chaudhur", 4 * 68.0625};
  // After the swap the order is Bigha, Kattha, custom unit, Dhur, with the third row's choice now
  // in front of the second's.
  std::swap(units[2], units[3]);  // now larger than Dhur
  s.setUnits(units, true);
  EXPECT_EQ(s.inputUnitKey(), QString("custom_1"));
  EXPECT_EQ(splitKey(s, 1), "dhur");
  // The custom unit is no longer after Dhur: its row shows blank, and there is no line.
  EXPECT_EQ(splitKey(s, 2), "");
  EXPECT_TRUE(s.offeredUnits(2).empty());
  s.editSplitText(0, QStringLiteral("1"));
  EXPECT_EQ(s.splitLine(), "");
  // Chosen again where it is offered, it is back.
  s.chooseSplitUnit(1, QStringLiteral("custom_1"));
  EXPECT_EQ(s.splitLine(), "1 Kattha  0 Chaudhur  0.000 Dhur");

  // A unit that is gone is no choice: the input falls back to the largest unit.
  units.erase(units.begin() + 2);
  s.setUnits(units, true);
  EXPECT_EQ(s.inputUnitKey(), QString("bigha"));
}

TEST(UnitConverterState, NoUnitsMeansNothingToConvert) {
  UnitConverterState s(Rule::NextInList);
  s.setUnits({}, true);
  s.editInput(QStringLiteral("5"));
  // Without a unit there is no factor to multiply by, so the typed 5 gives a value of 0.
  EXPECT_EQ(s.baseValue(), 0);
  s.setSplitMode(true);
  EXPECT_TRUE(s.offeredUnits(0).empty());
  EXPECT_EQ(s.splitLine(), "");
}

TEST(ConversionLayout, StepsAtSevenHundredAndEleventHundred) {
  struct Case {
    double width;
    int columns;
    double aspect;
    bool sideBySide;
    int switchWidth, converterWidth;
  };
  // The steps lie above 1100 and above 700: exactly 1100 still gets three columns and exactly 700
  // two. Up to 700 both maximum widths are 0.
  for (const Case& c : std::vector<Case>{{1280, 4, 1.45, true, 1050, 1100},
                                         {1101, 4, 1.45, true, 1050, 1100},
                                         {1100, 3, 1.35, false, 810, 850},
                                         {701, 3, 1.35, false, 810, 850},
                                         {700, 2, 1.3, false, 0, 0},
                                         {450, 2, 1.3, false, 0, 0}}) {
    EXPECT_EQ(ConversionLayout::gridColumns(c.width), c.columns) << c.width;
    EXPECT_EQ(ConversionLayout::cardAspectRatio(c.width), c.aspect) << c.width;
    EXPECT_EQ(ConversionLayout::splitRowsSideBySide(c.width), c.sideBySide) << c.width;
    EXPECT_EQ(ConversionLayout::modeSwitchMaxWidth(c.width), c.switchWidth) << c.width;
    EXPECT_EQ(ConversionLayout::converterMaxWidth(c.width), c.converterWidth) << c.width;
  }
  EXPECT_EQ(ConversionLayout::lengthModeLabel(Language::Hindi), QString::fromUtf8("मापन इकाई"));
}

}  // namespace
}  // namespace zemlora

/*
 * Keeps one amount in a base unit and shows it in every unit, as cards or split over three units.
 * Typing into a card or a split field recomputes that amount; tapping a card or the split line
 * only rewrites the input texts from it, so rounding in the texts does not creep into the amount.
 * Most changes end in update, which fills in missing split units before listeners are told.
 */
#include "core/conversion/unit_converter_state.h"

#include <algorithm>
#include <cmath>

#include "core/location_units/global_area_unit_provider.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

// A value that overflowed (a typed 1e308 of a large unit) has nothing sensible to show; it counts 0.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

UnitConverterState::UnitConverterState(NextRule rule, QObject* parent) : QObject(parent), _rule(rule) {}

void UnitConverterState::setUnits(std::vector<ConverterUnit> units, bool ready) {
  _units = std::move(units);
  _ready = ready;
  // A unit that is gone (a deleted custom unit, another state) is no choice any more.
  if (!unitByKey(_inputUnitKey)) _inputUnitKey.reset();
  // The first unit is the default, so the order in which a subclass passes its units decides it.
  if (!_inputUnitKey && !_units.empty()) _inputUnitKey = _units.front().key;
  for (std::optional<QString>& key : _splitKeys)
    if (!unitByKey(key)) key.reset();
  update();
}

void UnitConverterState::setInfo(const QString& title, const QString& detail) {
  // Unchanged texts return early, so listeners are not notified for nothing.
  if (title == _infoTitle && detail == _infoDetail) return;
  _infoTitle = title;
  _infoDetail = detail;
  emit changed();
}

void UnitConverterState::editInput(const QString& text) {
  _inputText = text;
  const std::optional<ConverterUnit> unit = unitByKey(_inputUnitKey);
  // The factor is base units per unit: "2" typed for a unit of factor 9 stores 18.
  _baseValue = unit ? finiteOrZero(NumberText::parseOrZero(text) * unit->factor) : 0.0;
  update();
}

double UnitConverterState::cardValue(const ConverterUnit& unit) const {
  // Written as "not greater than" so that NaN also gives 0, and a zero factor is never divided by.
  if (!(_baseValue > 0) || !(unit.factor > 0)) return 0;
  return finiteOrZero(_baseValue / unit.factor);
}

QString UnitConverterState::cardText(double value) {
  return value == 0 ? QStringLiteral("0") : NumberText::fixed(value, 3);
}

bool UnitConverterState::isHighlighted(const ConverterUnit& unit) const {
  return !_isSplitInput && _inputUnitKey == unit.key;
}

void UnitConverterState::tapCard(const QString& key) {
  const std::optional<ConverterUnit> unit = unitByKey(key);
  if (!unit) return;
  _inputUnitKey = key;
  _isSplitInput = false;
  // The amount itself stays exact: 1000 shown in a unit of factor 3 puts "333.333" in the field,
  // yet the amount remains 1000.
  const double value = cardValue(*unit);
  _inputText = value > 0 ? NumberText::fixed(value, 3) : QString();
  update();
}

void UnitConverterState::setSplitMode(bool on) {
  _isSplitMode = on;
  // Turning split mode on also makes the split fields the input, which is what lets update fill in
  // their units.
  _isSplitInput = on;
  update();
}

std::optional<ConverterUnit> UnitConverterState::splitUnit(int row) const {
  const std::optional<QString>& key = _splitKeys.at(row);
  if (!key) return std::nullopt;
  // A stored key counts only while it is still offered after the row above, so a changed upper row
  // can leave this one without a unit.
  for (const ConverterUnit& unit : offeredUnits(row))
    if (unit.key == *key) return unit;
  return std::nullopt;
}

std::vector<ConverterUnit> UnitConverterState::offeredUnits(int row) const {
  if (row == 0) return _units;
  return smallerUnits(_splitKeys.at(row - 1));
}

void UnitConverterState::chooseSplitUnit(int row, const QString& key) {
  if (row < 0 || row >= kSplitRows || !unitByKey(key)) return;
  _splitKeys[row] = key;
  // Later rows are replaced even if the user had chosen them, which keeps the units descending.
  // When no smaller unit is left, the remaining keys become empty.
  for (int next = row + 1; next < kSplitRows; ++next) _splitKeys[next] = nextSmallerKey(_splitKeys[next - 1]);
  update();
}

void UnitConverterState::editSplitText(int row, const QString& text) {
  _splitTexts.at(row) = text;
  double sum = 0;
  // Adds up all rows, not just the edited one, and skips rows without a unit. Texts 5, 2 and 3
  // over factors 100, 10 and 1 give 523.
  for (int i = 0; i < kSplitRows; ++i)
    if (const std::optional<ConverterUnit> unit = splitUnit(i))
      sum += NumberText::parseOrZero(_splitTexts[i]) * unit->factor;
  _baseValue = finiteOrZero(sum);
  update();
}

std::optional<UnitConverterState::Split> UnitConverterState::split() const {
  const std::optional<ConverterUnit> first = splitUnit(0), second = splitUnit(1), third = splitUnit(2);
  // Land is never a negative count of units: a value below zero shows no split, as zero does.
  if (!_isSplitMode || !first || !second || !third || !(_baseValue > 0)) return std::nullopt;
  if (!(first->factor > 0) || !(second->factor > 0) || !(third->factor > 0)) return std::nullopt;
  Split result;
  // Takes whole units from the largest down and leaves the fraction to the last. 527 over factors
  // 100, 10 and 2 gives 5, then 2 from the remaining 27, then 7 / 2 = 3.5. The clamps keep a
  // remainder that falls just below zero from becoming a negative count.
  result.first = GlobalAreaUnitProvider::wholeUnits(_baseValue / first->factor);
  const double rest = std::max(0.0, _baseValue - result.first * first->factor);
  result.second = GlobalAreaUnitProvider::wholeUnits(rest / second->factor);
  result.last = std::max(0.0, rest - result.second * second->factor) / third->factor;
  return result;
}

QString UnitConverterState::splitLine() const {
  const std::optional<Split> parts = split();
  if (!parts) return {};
  const QString gap = QStringLiteral("  ");
  const QChar blank = QLatin1Char(' ');
  // The units can be dereferenced unchecked because split gives a value only when all three exist.
  return NumberText::fixed(parts->first, 0) + blank + splitUnit(0)->name + gap + NumberText::fixed(parts->second, 0) +
         blank + splitUnit(1)->name + gap + NumberText::fixed(parts->last, 3) + blank + splitUnit(2)->name;
}

void UnitConverterState::tapSplitLine() {
  const std::optional<Split> parts = split();
  if (!parts) return;
  _isSplitInput = true;
  _splitTexts[0] = NumberText::fixed(parts->first, 0);
  _splitTexts[1] = NumberText::fixed(parts->second, 0);
  _splitTexts[2] = NumberText::fixed(parts->last, 3);
  update();
}

std::optional<ConverterUnit> UnitConverterState::unitByKey(const std::optional<QString>& key) const {
  if (!key) return std::nullopt;
  for (const ConverterUnit& unit : _units)
    if (unit.key == *key) return unit;
  return std::nullopt;
}

std::optional<ConverterUnit> UnitConverterState::nextSmaller(const std::optional<QString>& key) const {
  return unitByKey(nextSmallerKey(key));
}

std::optional<QString> UnitConverterState::nextSmallerKey(const std::optional<QString>& key) const {
  const std::vector<ConverterUnit> smaller = smallerUnits(key);
  if (smaller.empty()) return std::nullopt;
  return smaller.front().key;
}

std::vector<ConverterUnit> UnitConverterState::smallerUnits(const std::optional<QString>& key) const {
  std::vector<ConverterUnit> result;
  const std::optional<ConverterUnit> unit = unitByKey(key);
  if (!unit) return result;
  // List order decides under the first rule, size under the other. With factors 12, 3, 3 and 1,
  // the first 3 is followed by 3 and 1 in the list, but only 1 is strictly smaller.
  if (_rule == NextRule::NextInList) {
    const auto at = std::find_if(_units.begin(), _units.end(), [&](const ConverterUnit& u) { return u.key == *key; });
    // The key was found above, so the search cannot end at end() and at + 1 is valid.
    result.assign(at + 1, _units.end());
  } else {
    std::copy_if(_units.begin(), _units.end(), std::back_inserter(result),
                 [&](const ConverterUnit& u) { return u.factor < unit->factor; });
  }
  return result;
}

// Split units left unchosen take their defaults whenever the split fields are the input.
void UnitConverterState::takeDefaults() {
  if (!_isSplitMode || !_isSplitInput) return;
  if (!_splitKeys[0]) _splitKeys[0] = _inputUnitKey;
  // Runs downward because each default depends on the row before it; keys already set are kept.
  for (int row = 1; row < kSplitRows; ++row)
    if (!_splitKeys[row]) _splitKeys[row] = nextSmallerKey(_splitKeys[row - 1]);
}

void UnitConverterState::update() {
  takeDefaults();
  emit changed();
}

}  // namespace zemlora

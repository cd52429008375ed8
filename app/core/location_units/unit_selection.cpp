/*
 * Holds the user's current choices (place, size table, units, split flags, length unit, pins) and
 * mirrors them in the preference store. At start restorePlace runs first and restoreRest follows
 * only if it returned true, because the latter reads the state without a null check. The choosing
 * methods change memory first and then write, so a false result from a failed write leaves the new
 * choice in force for this run. _country and _state point to records owned elsewhere, which must
 * outlive their use here.
 */
#include "core/location_units/unit_selection.h"

#include <algorithm>

#include "platform/preference_store.h"

namespace zemlora {

namespace {

QString key(const char* name) { return QString::fromUtf8(name); }

}  // namespace

// Null when no key is chosen, no state is set, or the state has no table of that key.
const UnitSizeModel* UnitSelection::chosenTable() const {
  return _sizeKey && _state ? _state->unitSize(*_sizeKey) : nullptr;
}

// Drops selected units whose key the state no longer has. Only memory changes; the stored key list
// stays as it was until the next writeUnits.
const std::vector<AreaUnitPtr>& UnitSelection::prunedUnits() {
  if (_units.empty() || !_state) return _units;
  const StateModel& state = *_state;
  std::erase_if(_units, [&state](const AreaUnitPtr& selected) { return !UnitTables::hasAreaUnit(state, selected->key); });
  return _units;
}

// --- start ---

bool UnitSelection::restorePlace(UnitTables& tables) {
  _sizeKey = _preferences.getString(key(kSizeKey));
  const std::optional<QString> countryKey = _preferences.getString(key(kCountryKey));
  const std::optional<QString> stateKey = _preferences.getString(key(kStateKey));

  // The state is looked up inside the country just found, so the country has to be settled first.
  _country = tables.storedOrFirstActiveCountry(countryKey);
  _state = _country ? UnitTables::storedOrFirstActiveState(*_country, stateKey) : nullptr;
  if (!_state) return false;

  // The chosen size key must name a table of the state (or be none when it has none).
  if (!_sizeKey || _sizeKey->isEmpty() || !_state->unitSize(*_sizeKey)) {
    if (_state->unitSizes.empty()) {
      _sizeKey.reset();
    } else {
      _sizeKey = _state->unitSizes.front().key;
      // A store that cannot be written must not keep the tables from loading; the choice holds
      // for this run.
      writeSizeKey();
    }
  }
  return true;
}

void UnitSelection::restoreRest(const UnitTables& tables) {
  _splitMode = _preferences.getBool(key(kSplitModeKey)).value_or(false);

  // A stored key that names no unit stands for the state's first unit.
  _units.clear();
  const std::vector<AreaUnitPtr>& stateUnits = _state->units;
  for (const QString& unitKey : _preferences.getStringList(key(kUnitsKey)).value_or(QStringList())) {
    // Several unknown keys all lead to the first unit, so the search keeps it from being listed
    // twice. With state units A and B, stored keys x, B, y give A, B: y leads to A again and is
    // skipped.
    const AreaUnitPtr unit = UnitTables::areaUnitOrFirst(*_state, unitKey);
    if (unit && std::find(_units.begin(), _units.end(), unit) == _units.end()) _units.push_back(unit);
  }
  if (_units.empty() && !stateUnits.empty()) _units.push_back(stateUnits.front());

  _splitEnabled.clear();
  // With split display off the flags are not read, and the map stays empty.
  if (_splitMode)
    for (const AreaUnitPtr& unit : stateUnits)
      _splitEnabled.insert(unit->key, _preferences.getBool(key(kSplitFlagPrefix) + unit->key).value_or(false));

  _measuringUnit = tables.measuringUnitOrFirst(_preferences.getString(key(kMeasuringUnitKey)));

  _pinnedKeys.clear();
  // Duplicates are dropped because togglePin removes a single entry; a second copy would keep the
  // unit pinned after unpinning.
  for (const QString& pinned : _preferences.getStringList(key(kPinnedUnitsKey)).value_or(QStringList()))
    if (!_pinnedKeys.contains(pinned)) _pinnedKeys.append(pinned);
}

// --- choices ---

void UnitSelection::resetForState() {
  // A size key has meaning only within its state, so the old one is dropped even if the new state
  // has no tables. _state must already be the new state.
  _sizeKey.reset();
  if (!_state->unitSizes.empty()) _sizeKey = _state->unitSizes.front().key;
}

// False has two meanings: for a country without a state nothing has changed, while after a failed
// write the new country is already chosen in memory and the remaining keys are not written.
bool UnitSelection::chooseCountry(CountryModel& country) {
  StateModel* state = UnitTables::firstActiveOrFirstState(country);
  if (!state) return false;
  _country = &country;
  _state = state;
  resetForState();
  _units.clear();
  if (!_state->units.empty()) _units.push_back(_state->units.front());
  if (!writeSizeKey()) return false;
  if (!_preferences.setString(key(kCountryKey), country.key)) return false;
  if (!_preferences.setString(key(kStateKey), _state->key)) return false;
  return writeUnits();
}

// _country is left alone, so the state passed in should belong to the chosen country.
bool UnitSelection::chooseState(StateModel& state) {
  _state = &state;
  resetForState();
  if (!writeSizeKey()) return false;
  _units.clear();
  if (!state.units.empty()) _units.push_back(state.units.front());
  if (!_preferences.setString(key(kStateKey), state.key)) return false;
  return writeUnits();
}

bool UnitSelection::chooseSizeTable(const QString& sizeKey) {
  // Only a table of the selected state: the conversions look the chosen table up without a fallback.
  if (!_state || !_state->unitSize(sizeKey)) return false;
  _sizeKey = sizeKey;
  return writeSizeKey();
}

bool UnitSelection::selectUnit(const AreaUnitPtr& unit, bool selected) {
  if (!unit) return false;
  // Units are compared by pointer, not by key: another object with the same key would count as a
  // different unit.
  const auto it = std::find(_units.begin(), _units.end(), unit);
  if (selected && it == _units.end()) _units.push_back(unit);
  if (!selected && it != _units.end()) _units.erase(it);
  return writeUnits();
}

bool UnitSelection::setUnitSplit(const QString& unitKey, bool enabled) {
  _splitEnabled.insert(unitKey, enabled);
  return _preferences.setBool(key(kSplitFlagPrefix) + unitKey, enabled);
}

bool UnitSelection::setSplitMode(bool enabled) {
  _splitMode = enabled;
  if (!_preferences.setBool(key(kSplitModeKey), enabled)) return false;
  // False is also stored for each unit of the state, or restoreRest would bring old flags back
  // once split display is on again.
  if (!enabled) {
    _splitEnabled.clear();
    // A copy: the walk covers the units as they stood when split display was turned off.
    const std::vector<AreaUnitPtr> units = _state ? _state->units : std::vector<AreaUnitPtr>();
    for (const AreaUnitPtr& unit : units)
      if (!_preferences.setBool(key(kSplitFlagPrefix) + unit->key, false)) return false;
  }
  return true;
}

bool UnitSelection::chooseMeasuringUnit(const MeasuringUnitModel& unit) {
  _measuringUnit = unit;
  return _preferences.setString(key(kMeasuringUnitKey), unit.key);
}

bool UnitSelection::togglePin(const QString& pinKey) {
  // removeOne returns false when the key was not pinned, and that is the case in which it is
  // added.
  if (!_pinnedKeys.removeOne(pinKey)) _pinnedKeys.append(pinKey);
  return writePins();
}

// --- custom units ---

void UnitSelection::addUnit(const AreaUnitPtr& unit) { _units.push_back(unit); }

// An edited unit is a new object under the same key, so it is matched by key and takes the old
// one's place in the order. The stored keys stay right without a write.
void UnitSelection::replaceUnit(const AreaUnitPtr& unit) {
  const auto selected =
      std::find_if(_units.begin(), _units.end(), [&](const AreaUnitPtr& u) { return u->key == unit->key; });
  if (selected != _units.end()) *selected = unit;
}

// Clears the unit from memory only; the stored lists still name it until writeUnits and writePins
// run.
void UnitSelection::forgetUnit(const QString& unitKey) {
  std::erase_if(_units, [&](const AreaUnitPtr& u) { return u->key == unitKey; });
  _splitEnabled.remove(unitKey);
  _pinnedKeys.removeAll(unitKey);
}

// The selection holds its own copy of the length unit, so an edit in the tables does not reach it
// by itself.
void UnitSelection::replaceMeasuringUnit(const MeasuringUnitModel& unit) {
  if (_measuringUnit && _measuringUnit->key == unit.key) _measuringUnit = unit;
}

// Call it after the unit has been removed from the tables; otherwise the first remaining unit
// could be the very one being forgotten.
void UnitSelection::forgetMeasuringUnit(const QString& unitKey, const UnitTables& tables) {
  if (!_measuringUnit || _measuringUnit->key != unitKey) return;
  const std::vector<MeasuringUnitModel>& remaining = tables.root().measuringUnits;
  if (remaining.empty())
    _measuringUnit.reset();
  else
    _measuringUnit = remaining.front();
}

bool UnitSelection::writeUnits() {
  QStringList keys;
  for (const AreaUnitPtr& unit : _units) keys << unit->key;
  return _preferences.setStringList(key(kUnitsKey), keys);
}

bool UnitSelection::writePins() { return _preferences.setStringList(key(kPinnedUnitsKey), _pinnedKeys); }

bool UnitSelection::writeSizeKey() { return _preferences.setString(key(kSizeKey), _sizeKey.value_or(QString())); }

}  // namespace zemlora

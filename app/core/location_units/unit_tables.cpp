/*
 * Finds the record of the loaded tables that a caller or a stored key means, and edits the lists
 * that take custom units. Country and state look-ups hand out pointers into the tables, while
 * length units go out as copies, so a holder of one does not see a later replacement. Choices by
 * key fall back to a first entry, and an empty list gives none. Replacing and removing pass over
 * units that are not custom.
 */
#include "core/location_units/unit_tables.h"

#include <algorithm>

namespace zemlora {

namespace {

// The record in `list` that is `wanted` itself, else the first with its key.
template <typename T>
T* findInList(std::vector<T>& list, const T& wanted) {
  // Identity is tried over the whole list before any key, so when two entries share a key the
  // caller's own record wins over an earlier twin. A copy from outside the list can match by key
  // only.
  for (T& item : list)
    if (&item == &wanted) return &item;
  for (T& item : list)
    if (item.key == wanted.key) return &item;
  return nullptr;
}

// The first active entry with the stored key, else the first active entry.
template <typename T>
T* storedOrFirstActive(std::vector<T>& list, const std::optional<QString>& storedKey) {
  // With no stored key the comparison is false for each item and the second loop decides. A stored
  // key of an inactive entry is passed over too: with A active and B inactive, a stored B gives A.
  for (T& item : list)
    if (item.isActive && item.key == storedKey) return &item;
  for (T& item : list)
    if (item.isActive) return &item;
  return nullptr;
}

}  // namespace

CountryModel* UnitTables::country(const CountryModel& wanted) { return findInList(_root.countries, wanted); }

StateModel* UnitTables::state(CountryModel& country, const StateModel& wanted) {
  return findInList(country.states, wanted);
}

CountryModel* UnitTables::storedOrFirstActiveCountry(const std::optional<QString>& storedKey) {
  // A country whose states are all inactive (one being added) cannot be the choice.
  return _root.usableCountry(storedKey);
}

StateModel* UnitTables::storedOrFirstActiveState(CountryModel& country, const std::optional<QString>& storedKey) {
  return storedOrFirstActive(country.states, storedKey);
}

StateModel* UnitTables::firstActiveOrFirstState(CountryModel& country) {
  // front() below needs at least one state, so the empty list is answered first.
  if (country.states.empty()) return nullptr;
  // An inactive state is not offered anywhere, so it must not become the choice either.
  const auto active = std::find_if(country.states.begin(), country.states.end(),
                                   [](const StateModel& s) { return s.isActive; });
  return active != country.states.end() ? &*active : &country.states.front();
}

AreaUnitPtr UnitTables::areaUnitOrFirst(const StateModel& state, const std::optional<QString>& key) {
  if (state.units.empty()) return nullptr;
  if (key)
    for (const AreaUnitPtr& unit : state.units)
      if (unit->key == *key) return unit;
  // Reached for no key or an unmatched one; the check at the top guarantees that a first unit
  // exists.
  return state.units.front();
}

bool UnitTables::hasAreaUnit(const StateModel& state, const QString& key) {
  // Custom and built-in units both count, which is how attachAreaUnit keeps a custom unit from
  // taking a built-in unit's key.
  return std::any_of(state.units.begin(), state.units.end(), [&](const AreaUnitPtr& u) { return u->key == key; });
}

QStringList UnitTables::areaUnitKeys(const StateModel& state) {
  QStringList keys;
  for (const AreaUnitPtr& unit : state.units) keys << unit->key;
  return keys;
}

std::optional<MeasuringUnitModel> UnitTables::measuringUnitOrFirst(const std::optional<QString>& key) const {
  if (_root.measuringUnits.empty()) return std::nullopt;
  if (key)
    for (const MeasuringUnitModel& unit : _root.measuringUnits)
      if (unit.key == *key) return unit;
  return _root.measuringUnits.front();
}

QStringList UnitTables::measuringUnitKeys() const {
  QStringList keys;
  for (const MeasuringUnitModel& unit : _root.measuringUnits) keys << unit.key;
  return keys;
}

bool UnitTables::attachAreaUnit(StateModel& state, AreaUnitPtr unit) {
  // The null test must come first because the key test reads through the pointer, and both must
  // precede the move that empties `unit`.
  if (!unit || hasAreaUnit(state, unit->key)) return false;
  state.units.push_back(std::move(unit));
  return true;
}

bool UnitTables::replaceCustomAreaUnit(StateModel& state, const AreaUnitPtr& unit) {
  const auto it = std::find_if(state.units.begin(), state.units.end(),
                               [&](const AreaUnitPtr& u) { return u->key == unit->key; });
  // Only the first unit with the key is considered; if that one is built in, nothing changes. The
  // slot then gets the new pointer, so a list that holds the old one keeps the old unit until it
  // is updated itself.
  if (it == state.units.end() || !(*it)->isCustom) return false;
  *it = unit;
  return true;
}

void UnitTables::removeCustomAreaUnit(StateModel& state, const QString& key) {
  std::erase_if(state.units, [&](const AreaUnitPtr& u) { return u->key == key && u->isCustom; });
}

bool UnitTables::attachMeasuringUnit(const MeasuringUnitModel& unit) {
  std::vector<MeasuringUnitModel>& units = _root.measuringUnits;
  if (std::any_of(units.begin(), units.end(), [&](const MeasuringUnitModel& u) { return u.key == unit.key; }))
    return false;
  // Growing the vector may move its elements, so no reference or pointer to a length unit may be
  // kept across this call.
  units.push_back(unit);
  return true;
}

bool UnitTables::replaceCustomMeasuringUnit(const MeasuringUnitModel& unit) {
  std::vector<MeasuringUnitModel>& units = _root.measuringUnits;
  const auto it = std::find_if(units.begin(), units.end(), [&](const MeasuringUnitModel& u) { return u.key == unit.key; });
  if (it == units.end() || !it->isCustom) return false;
  *it = unit;
  return true;
}

void UnitTables::removeCustomMeasuringUnit(const QString& key) {
  // An unknown key or a built-in unit's key leaves the list as it was.
  std::erase_if(_root.measuringUnits, [&](const MeasuringUnitModel& u) { return u.key == key && u.isCustom; });
}

}  // namespace zemlora

/*
 * Ties the loaded tables, the user's choice and the stored custom units together behind one object
 * with one change signal. init() has to finish first: it loads the tables, restores the place,
 * attaches the custom units and then restores the remaining choices. After that, setters resolve
 * their argument where needed, pass it to the selection and finish in notifyIf(). Custom-unit
 * operations compute a size, change tables and selection in memory, and write the store last.
 */
#include "core/location_units/global_area_unit_provider.h"

#include <QDateTime>

#include "core/location_units/location_unit_service.h"

namespace zemlora {

using Kind = CustomUnitStore::Kind;

GlobalAreaUnitProvider::GlobalAreaUnitProvider(platform::PreferenceStore& preferences, platform::HttpClient& http,
                                               const platform::Settings& settings, QObject* parent)
    : QObject(parent),
      _preferences(preferences),
      _http(http),
      _settings(settings),
      _now([] { return QDateTime::currentMSecsSinceEpoch(); }),
      _selection(preferences),
      _customUnits(preferences) {}

GlobalAreaUnitProvider::~GlobalAreaUnitProvider() = default;

// The provider must outlive the returned task, since the code after the wait uses its members.
QCoro::Task<> GlobalAreaUnitProvider::init() {
  if (_initStarted) co_return;
  // Set before the wait, so a second call made while loading is still under way returns at once.
  // It is not reset on failure, so a failed load is not retried.
  _initStarted = true;
  std::optional<LocationUnitsRoot> root = co_await LocationUnitService::load(_preferences, _http, _settings, _now());
  // The service hands out only usable tables (an active country, each with an active state, and
  // a length unit), so a place to start from exists.
  if (root) _tables.emplace(std::move(*root));
  // The place comes first because the custom area units below need a selected state to join.
  if (!_tables || !_selection.restorePlace(*_tables)) {
    _loadError = QString::fromUtf8("No land-unit tables could be loaded.");
    co_return;
  }
  // Stored custom units join the state selected now; an entry whose key is taken is skipped.
  for (const AreaUnitModel& unit : _customUnits.storedAreaUnits())
    UnitTables::attachAreaUnit(*_selection.state(), std::make_shared<const AreaUnitModel>(unit));
  for (const MeasuringUnitModel& unit : _customUnits.storedMeasuringUnits()) _tables->attachMeasuringUnit(unit);
  // Runs after the custom units are attached, so that a stored choice naming one of them can be
  // matched against the tables.
  _selection.restoreRest(*_tables);
  _isLoaded = true;
  emit changed();
}

// A false result emits nothing, even though memory may already have changed by then.
bool GlobalAreaUnitProvider::notifyIf(bool written) {
  if (written) emit changed();
  return written;
}

// --- reads ---

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::sortedSelectedUnits() const {
  return arithmetic().sortedBySize(_selection.units());
}

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::splitUnitsSorted() const {
  std::vector<AreaUnitPtr> result;
  if (!_selection.splitMode()) return result;
  // Filtering the sorted list keeps it largest first, the order splitSqft() depends on for its
  // whole counts.
  for (const AreaUnitPtr& unit : sortedSelectedUnits())
    if (isUnitSplitEnabled(*unit)) result.push_back(unit);
  return result;
}

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::sortedAllUnits() const {
  const StateModel* state = _selection.state();
  return state ? arithmetic().sortedBySize(state->units) : std::vector<AreaUnitPtr>();
}

// Null without a selected state. Callers that need exactly the requested unit compare the returned
// key, as the custom unit editors do.
AreaUnitPtr GlobalAreaUnitProvider::getAreaUnitByKey(const std::optional<QString>& unitKey) const {
  const StateModel* state = _selection.state();
  return state ? UnitTables::areaUnitOrFirst(*state, unitKey) : nullptr;
}

std::optional<MeasuringUnitModel> GlobalAreaUnitProvider::getMeasuringUnitByKey(
    const std::optional<QString>& unitKey) const {
  return _tables ? _tables->measuringUnitOrFirst(unitKey) : std::nullopt;
}

// --- choices ---

bool GlobalAreaUnitProvider::setCountry(const CountryModel& country) {
  // The argument only serves to find the country; the selection is given the tables' own object,
  // not the caller's. A country without states is refused, as there would be no state to select.
  CountryModel* found = _tables ? _tables->country(country) : nullptr;
  if (!found || found->states.empty()) return false;
  return notifyIf(_selection.chooseCountry(*found));
}

bool GlobalAreaUnitProvider::setState(const StateModel& state) {
  // Searches only the selected country, so the country has to be set before one of its states.
  StateModel* found = _selection.country() ? UnitTables::state(*_selection.country(), state) : nullptr;
  if (!found) return false;
  return notifyIf(_selection.chooseState(*found));
}

bool GlobalAreaUnitProvider::setUnitSize(const QString& sizeKey) {
  return notifyIf(_selection.chooseSizeTable(sizeKey));
}

bool GlobalAreaUnitProvider::setUnitSelection(const AreaUnitPtr& unit, bool selected) {
  return notifyIf(_selection.selectUnit(unit, selected));
}

bool GlobalAreaUnitProvider::setUnitSplit(const AreaUnitModel& unit, bool enabled) {
  return notifyIf(_selection.setUnitSplit(unit.key, enabled));
}

bool GlobalAreaUnitProvider::setSplitMode(bool enabled) { return notifyIf(_selection.setSplitMode(enabled)); }

bool GlobalAreaUnitProvider::setMeasuringUnit(const MeasuringUnitModel& unit) {
  return notifyIf(_selection.chooseMeasuringUnit(unit));
}

bool GlobalAreaUnitProvider::togglePin(const QString& unitKey) { return notifyIf(_selection.togglePin(unitKey)); }

// --- custom units ---

std::optional<double> GlobalAreaUnitProvider::customValue(const QString& name, double count, double baseSize) {
  if (!CustomUnitStore::acceptableName(name) || !CustomUnitStore::acceptableSize(count)) return std::nullopt;
  const double value = count * baseSize;
  // The product needs its own check: two acceptable factors can overflow to infinity or underflow
  // to zero. A count of 3 on 1361.25 gives 4083.75, while 1e200 on 1e200 is refused.
  if (!CustomUnitStore::acceptableSize(value)) return std::nullopt;
  return value;
}

bool GlobalAreaUnitProvider::addCustomUnit(const AreaUnitModel& baseUnit, const QString& name, double count) {
  StateModel* state = _selection.state();
  if (!state) return false;
  // The base is measured under the size table chosen now and the result is stored as a plain
  // number, so a later change of table does not recompute it.
  const std::optional<double> value = customValue(name, count, unitSqft(baseUnit));
  if (!value) return false;
  // The state's keys are passed along because a unit whose write failed exists in memory but not
  // in the store, and its key must not be given out twice.
  const QString unitKey = _customUnits.newKey(Kind::Area, _now(), UnitTables::areaUnitKeys(*state));
  auto unit = std::make_shared<const AreaUnitModel>(AreaUnitModel{unitKey, name, *value, true});
  UnitTables::attachAreaUnit(*state, unit);
  // Selected until the program ends: the stored selection is not written.
  _selection.addUnit(unit);
  return notifyIf(_customUnits.put(Kind::Area, unitKey, name, *value));
}

bool GlobalAreaUnitProvider::updateCustomAreaUnit(const AreaUnitModel& baseUnit, QString unitKey, QString name,
                                                  double count) {
  StateModel* state = _selection.state();
  if (!state) return false;
  // Measured before the replacement, since a unit may be its own base: with a size of 4083.75 and
  // a count of 2 it becomes 8167.5.
  const std::optional<double> value = customValue(name, count, unitSqft(baseUnit));
  if (!value) return false;
  auto updated = std::make_shared<const AreaUnitModel>(AreaUnitModel{unitKey, name, *value, true});
  // Stops before the store is touched when the state has no such custom unit, so a deleted unit is
  // not written back.
  if (!UnitTables::replaceCustomAreaUnit(*state, updated)) return false;
  // The selection holds its own pointers to immutable units and would go on showing the old name
  // and size without this.
  _selection.replaceUnit(updated);
  return notifyIf(_customUnits.put(Kind::Area, unitKey, name, *value));
}

// Memory is cleared first, then up to three lists are written in turn: the custom units, the
// selection and the pins. The first failed write ends the operation, leaving the later lists as
// stored.
bool GlobalAreaUnitProvider::deleteCustomAreaUnit(QString unitKey) {
  if (StateModel* state = _selection.state()) UnitTables::removeCustomAreaUnit(*state, unitKey);
  _selection.forgetUnit(unitKey);
  if (!_customUnits.remove(Kind::Area, unitKey)) return false;
  if (!_selection.writeUnits()) return false;
  return notifyIf(_selection.writePins());
}

bool GlobalAreaUnitProvider::addCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, const QString& name,
                                                    double count) {
  if (!_tables) return false;
  // Lengths have no size tables, so the base's feet are used directly: 9 of a one-foot unit give
  // 9.
  const std::optional<double> value = customValue(name, count, baseUnit.toFeet);
  if (!value) return false;
  const QString unitKey = _customUnits.newKey(Kind::Measuring, _now(), _tables->measuringUnitKeys());
  const MeasuringUnitModel unit{unitKey, name, *value, true};
  _tables->attachMeasuringUnit(unit);
  // The length unit until the program ends: the stored choice is not written.
  _selection.useMeasuringUnit(unit);
  return notifyIf(_customUnits.put(Kind::Measuring, unitKey, name, *value));
}

bool GlobalAreaUnitProvider::updateCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, QString unitKey,
                                                       QString name, double count) {
  if (!_tables) return false;
  const std::optional<double> value = customValue(name, count, baseUnit.toFeet);
  if (!value) return false;
  const MeasuringUnitModel updated{unitKey, name, *value, true};
  // As with area units, an unknown key returns here, before the selection or the store changes.
  if (!_tables->replaceCustomMeasuringUnit(updated)) return false;
  _selection.replaceMeasuringUnit(updated);
  return notifyIf(_customUnits.put(Kind::Measuring, unitKey, name, *value));
}

bool GlobalAreaUnitProvider::deleteCustomMeasuringUnit(QString unitKey) {
  if (_tables) {
    // Removed from the tables before the selection is told, so that the deleted unit is no longer
    // there to fall back on.
    _tables->removeCustomMeasuringUnit(unitKey);
    // The stored choice still names the deleted unit: the next start falls back by itself.
    _selection.forgetMeasuringUnit(unitKey, *_tables);
  }
  // Runs even when no tables are loaded, so a stored entry can still be deleted then.
  return notifyIf(_customUnits.remove(Kind::Measuring, unitKey));
}

}  // namespace zemlora

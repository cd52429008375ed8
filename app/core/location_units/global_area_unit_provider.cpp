#include "core/location_units/global_area_unit_provider.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "core/location_units/location_unit_service.h"
#include "platform/preference_store.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

QString key(const char* name) { return QString::fromUtf8(name); }

// The record in `list` that is `wanted` itself, else the first with its key.
template <typename T>
T* findInList(std::vector<T>& list, const T& wanted) {
  for (T& item : list)
    if (&item == &wanted) return &item;
  for (T& item : list)
    if (item.key == wanted.key) return &item;
  return nullptr;
}

// The first active entry with the stored key, else the first active entry.
template <typename T>
T* storedOrFirstActive(std::vector<T>& list, const std::optional<QString>& storedKey) {
  for (T& item : list)
    if (item.isActive && item.key == storedKey) return &item;
  for (T& item : list)
    if (item.isActive) return &item;
  return nullptr;
}

QStringList withoutEntry(QStringList entries, const QString& unitKey) {
  entries.removeIf([&](const QString& entry) { return GlobalAreaUnitProvider::customEntryKey(entry) == unitKey; });
  return entries;
}

// Whole counts may come out a hair below the integer they stand for (3 × 1361.25 ÷ 1361.25 can
// read 2.9999999999999996); within this relative distance they count as that integer.
constexpr double kSplitTolerance = 1e-9;

}  // namespace

GlobalAreaUnitProvider::GlobalAreaUnitProvider(platform::PreferenceStore& preferences, platform::HttpClient& http,
                                               const platform::Settings& settings, QObject* parent)
    : QObject(parent),
      _preferences(preferences),
      _http(http),
      _settings(settings),
      _now([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

GlobalAreaUnitProvider::~GlobalAreaUnitProvider() = default;

QCoro::Task<> GlobalAreaUnitProvider::init() {
  if (_initStarted) co_return;
  _initStarted = true;
  std::optional<LocationUnitsRoot> root = co_await LocationUnitService::load(_preferences, _http, _settings, _now());
  if (!root) {
    _loadError = QString::fromUtf8("No land-unit tables could be loaded.");
    co_return;
  }
  _root = std::move(root);
  restoreChoice();
  _isLoaded = true;
  emit changed();
}

void GlobalAreaUnitProvider::restoreChoice() {
  // The service hands out only usable tables: an active country, each with an active state, and
  // at least one length unit; so every "first active" below exists.
  _selectedSizeKey = _preferences.getString(key(kSelectedSizeKey));
  const std::optional<QString> countryKey = _preferences.getString(key(kSelectedCountryKey));
  const std::optional<QString> stateKey = _preferences.getString(key(kSelectedStateKey));

  _selectedCountry = storedOrFirstActive(_root->countries, countryKey);
  _selectedState = storedOrFirstActive(_selectedCountry->states, stateKey);

  // The chosen size key must name a table of the state (or be none when it has none).
  if (!_selectedSizeKey || _selectedSizeKey->isEmpty() || !_selectedState->unitSize(*_selectedSizeKey)) {
    if (_selectedState->unitSizes.empty()) {
      _selectedSizeKey.reset();
    } else {
      _selectedSizeKey = _selectedState->unitSizes.front().key;
      // A store that cannot be written must not keep the tables from loading; the choice holds
      // for this run.
      writeSizeKey();
    }
  }

  _splitMode = _preferences.getBool(key(kSplitModeKey)).value_or(false);
  attachStoredCustomAreaUnits();

  _selectedUnits.clear();
  const std::vector<AreaUnitPtr>& units = _selectedState->units;
  for (const QString& unitKey : _preferences.getStringList(key(kSelectedUnitsKey)).value_or(QStringList())) {
    AreaUnitPtr unit;
    for (const AreaUnitPtr& candidate : units)
      if (candidate->key == unitKey) {
        unit = candidate;
        break;
      }
    if (!unit && !units.empty()) unit = units.front();
    if (unit && std::find(_selectedUnits.begin(), _selectedUnits.end(), unit) == _selectedUnits.end())
      _selectedUnits.push_back(unit);
  }
  if (_selectedUnits.empty() && !units.empty()) _selectedUnits.push_back(units.front());

  _splitEnabled.clear();
  if (_splitMode)
    for (const AreaUnitPtr& unit : units)
      _splitEnabled.insert(unit->key, _preferences.getBool(key(kSplitFlagPrefix) + unit->key).value_or(false));

  const std::optional<QString> measuringKey = _preferences.getString(key(kSelectedMeasuringUnitKey));
  attachStoredCustomMeasuringUnits();
  _selectedMeasuringUnit = getMeasuringUnitByKey(measuringKey);

  _pinnedUnitKeys.clear();
  for (const QString& pinned : _preferences.getStringList(key(kPinnedUnitsKey)).value_or(QStringList()))
    if (!_pinnedUnitKeys.contains(pinned)) _pinnedUnitKeys.append(pinned);
}

// Stored entries that do not split into key, name and value, whose value is no usable size, or
// whose key is already taken are skipped and stay stored.
void GlobalAreaUnitProvider::attachStoredCustomAreaUnits() {
  std::vector<AreaUnitPtr>& units = _selectedState->units;
  for (const QString& entry : customEntries(kCustomUnitsKey)) {
    const QStringList fields = entry.split(QLatin1Char('|'));
    if (fields.size() != 3) continue;
    double value = 0;
    if (!NumberText::tryParse(fields[2], &value) || !acceptableSize(value)) continue;
    const bool taken = std::any_of(units.begin(), units.end(), [&](const AreaUnitPtr& u) { return u->key == fields[0]; });
    if (taken) continue;
    units.push_back(std::make_shared<const AreaUnitModel>(AreaUnitModel{fields[0], fields[1], value, true}));
  }
}

void GlobalAreaUnitProvider::attachStoredCustomMeasuringUnits() {
  std::vector<MeasuringUnitModel>& units = _root->measuringUnits;
  for (const QString& entry : customEntries(kCustomMeasuringUnitsKey)) {
    const QStringList fields = entry.split(QLatin1Char('|'));
    if (fields.size() != 3) continue;
    double value = 1;  // an unreadable factor reads as one foot
    double parsed = 0;
    if (NumberText::tryParse(fields[2], &parsed)) {
      if (!acceptableSize(parsed)) continue;
      value = parsed;
    }
    const bool taken = std::any_of(units.begin(), units.end(), [&](const MeasuringUnitModel& u) { return u.key == fields[0]; });
    if (taken) continue;
    units.push_back(MeasuringUnitModel{fields[0], fields[1], value, true});
  }
}

// --- reads ---

const std::vector<AreaUnitPtr>& GlobalAreaUnitProvider::selectedUnits() {
  if (_selectedUnits.empty() || !_selectedState) return _selectedUnits;
  const std::vector<AreaUnitPtr>& units = _selectedState->units;
  std::erase_if(_selectedUnits, [&units](const AreaUnitPtr& selected) {
    return std::none_of(units.begin(), units.end(), [&](const AreaUnitPtr& u) { return u->key == selected->key; });
  });
  return _selectedUnits;
}

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::sortedBySize(std::vector<AreaUnitPtr> units) const {
  std::stable_sort(units.begin(), units.end(),
                   [this](const AreaUnitPtr& a, const AreaUnitPtr& b) { return unitSqft(*a) > unitSqft(*b); });
  return units;
}

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::sortedSelectedUnits() const { return sortedBySize(_selectedUnits); }

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::splitUnitsSorted() const {
  std::vector<AreaUnitPtr> result;
  if (!_splitMode) return result;
  for (const AreaUnitPtr& unit : sortedSelectedUnits())
    if (isUnitSplitEnabled(*unit)) result.push_back(unit);
  return result;
}

std::vector<AreaUnitPtr> GlobalAreaUnitProvider::sortedAllUnits() const {
  return _selectedState ? sortedBySize(_selectedState->units) : std::vector<AreaUnitPtr>();
}

bool GlobalAreaUnitProvider::isUnitSplitEnabled(const AreaUnitModel& unit) const {
  return _splitEnabled.value(unit.key, false);
}

double GlobalAreaUnitProvider::unitSqft(const AreaUnitModel& unit) const {
  if (_selectedSizeKey && _selectedState)
    if (const UnitSizeModel* table = _selectedState->unitSize(*_selectedSizeKey))
      if (const std::optional<double> size = table->sizeOf(unit.key)) return *size;
  return unit.fixedSqft.value_or(1.0);
}

double GlobalAreaUnitProvider::convertSqftToUnit(const AreaUnitModel& unit, double sqft) const {
  return sqft / unitSqft(unit);
}

GlobalAreaUnitProvider::SplitResult GlobalAreaUnitProvider::splitSqft(double sqft) const {
  SplitResult result;
  const std::vector<AreaUnitPtr> units = splitUnitsSorted();
  if (units.empty()) return result;
  // A split display shows counts of land: nothing below zero.
  double rest = std::isfinite(sqft) && sqft > 0 ? sqft : 0.0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const double size = unitSqft(*units[i]);
    if (i + 1 == units.size()) {
      result.emplace_back(units[i], rest / size);
      break;
    }
    const double whole = wholeUnits(rest / size);
    result.emplace_back(units[i], whole);
    rest = std::max(0.0, rest - whole * size);
  }
  return result;
}

double GlobalAreaUnitProvider::wholeUnits(double quotient) {
  return std::floor(quotient + kSplitTolerance * std::max(1.0, std::abs(quotient)));
}

AreaUnitPtr GlobalAreaUnitProvider::getAreaUnitByKey(const std::optional<QString>& unitKey) const {
  if (!_selectedState || _selectedState->units.empty()) return nullptr;
  if (unitKey)
    for (const AreaUnitPtr& unit : _selectedState->units)
      if (unit->key == *unitKey) return unit;
  return _selectedState->units.front();
}

std::optional<MeasuringUnitModel> GlobalAreaUnitProvider::getMeasuringUnitByKey(const std::optional<QString>& unitKey) const {
  if (!_root || _root->measuringUnits.empty()) return std::nullopt;
  if (unitKey)
    for (const MeasuringUnitModel& unit : _root->measuringUnits)
      if (unit.key == *unitKey) return unit;
  return _root->measuringUnits.front();
}

// --- writes ---

QStringList GlobalAreaUnitProvider::selectedUnitKeys() const {
  QStringList keys;
  for (const AreaUnitPtr& unit : _selectedUnits) keys << unit->key;
  return keys;
}

bool GlobalAreaUnitProvider::writeSelectedUnits() {
  return _preferences.setStringList(key(kSelectedUnitsKey), selectedUnitKeys());
}

bool GlobalAreaUnitProvider::writeSizeKey() {
  return _preferences.setString(key(kSelectedSizeKey), _selectedSizeKey.value_or(QString()));
}

bool GlobalAreaUnitProvider::setCountry(const CountryModel& country) {
  if (!_root) return false;
  CountryModel* found = findInList(_root->countries, country);
  if (!found || found->states.empty()) return false;
  _selectedCountry = found;
  // An inactive state is not offered anywhere, so it must not become the choice either.
  const auto active = std::find_if(found->states.begin(), found->states.end(),
                                   [](const StateModel& s) { return s.isActive; });
  _selectedState = active != found->states.end() ? &*active : &found->states.front();
  _selectedSizeKey.reset();
  if (!_selectedState->unitSizes.empty()) _selectedSizeKey = _selectedState->unitSizes.front().key;
  _selectedUnits.clear();
  if (!_selectedState->units.empty()) _selectedUnits.push_back(_selectedState->units.front());
  if (!writeSizeKey()) return false;
  if (!_preferences.setString(key(kSelectedCountryKey), found->key)) return false;
  if (!_preferences.setString(key(kSelectedStateKey), _selectedState->key)) return false;
  if (!writeSelectedUnits()) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setState(const StateModel& state) {
  if (!_selectedCountry) return false;
  StateModel* found = findInList(_selectedCountry->states, state);
  if (!found) return false;
  _selectedState = found;
  _selectedSizeKey.reset();
  if (!found->unitSizes.empty()) _selectedSizeKey = found->unitSizes.front().key;
  if (!writeSizeKey()) return false;
  _selectedUnits.clear();
  if (!found->units.empty()) _selectedUnits.push_back(found->units.front());
  if (!_preferences.setString(key(kSelectedStateKey), found->key)) return false;
  if (!writeSelectedUnits()) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setUnitSize(const QString& sizeKey) {
  // Only a table of the selected state: the conversions look the chosen table up without a fallback.
  if (!_selectedState || !_selectedState->unitSize(sizeKey)) return false;
  _selectedSizeKey = sizeKey;
  if (!writeSizeKey()) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setUnitSelection(const AreaUnitPtr& unit, bool selected) {
  if (!unit) return false;
  const auto it = std::find(_selectedUnits.begin(), _selectedUnits.end(), unit);
  if (selected && it == _selectedUnits.end()) _selectedUnits.push_back(unit);
  if (!selected && it != _selectedUnits.end()) _selectedUnits.erase(it);
  if (!writeSelectedUnits()) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setUnitSplit(const AreaUnitModel& unit, bool enabled) {
  _splitEnabled.insert(unit.key, enabled);
  if (!_preferences.setBool(key(kSplitFlagPrefix) + unit.key, enabled)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setSplitMode(bool enabled) {
  _splitMode = enabled;
  if (!_preferences.setBool(key(kSplitModeKey), enabled)) return false;
  if (!enabled) {
    _splitEnabled.clear();
    // A copy: the walk covers the units as they stood when split display was turned off.
    const std::vector<AreaUnitPtr> units = _selectedState ? _selectedState->units : std::vector<AreaUnitPtr>();
    for (const AreaUnitPtr& unit : units)
      if (!_preferences.setBool(key(kSplitFlagPrefix) + unit->key, false)) return false;
  }
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::setMeasuringUnit(const MeasuringUnitModel& unit) {
  _selectedMeasuringUnit = unit;
  if (!_preferences.setString(key(kSelectedMeasuringUnitKey), unit.key)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::togglePin(const QString& unitKey) {
  if (!_pinnedUnitKeys.removeOne(unitKey)) _pinnedUnitKeys.append(unitKey);
  if (!_preferences.setStringList(key(kPinnedUnitsKey), _pinnedUnitKeys)) return false;
  emit changed();
  return true;
}

// --- custom units ---

QString GlobalAreaUnitProvider::customEntry(const QString& unitKey, const QString& name, double value) {
  return unitKey + QLatin1Char('|') + name + QLatin1Char('|') + NumberText::shortest(value);
}

QString GlobalAreaUnitProvider::customEntryKey(const QString& entry) { return entry.section(QLatin1Char('|'), 0, 0); }

QStringList GlobalAreaUnitProvider::customEntries(const char* storeKey) const {
  return _preferences.getStringList(key(storeKey)).value_or(QStringList());
}

bool GlobalAreaUnitProvider::acceptableName(const QString& name) { return !name.contains(QLatin1Char('|')); }

bool GlobalAreaUnitProvider::acceptableSize(double value) { return std::isfinite(value) && value > 0; }

// Keys are the creation time; two units made in the same millisecond take the next free one.
QString GlobalAreaUnitProvider::uniqueKey(const QString& prefix, const QStringList& taken) const {
  qint64 stamp = _now();
  while (taken.contains(prefix + QString::number(stamp))) ++stamp;
  return prefix + QString::number(stamp);
}

bool GlobalAreaUnitProvider::addCustomUnit(const AreaUnitModel& baseUnit, const QString& name, double count) {
  if (!_selectedState || !acceptableName(name) || !acceptableSize(count)) return false;
  const double value = count * unitSqft(baseUnit);
  if (!acceptableSize(value)) return false;
  QStringList entries = customEntries(kCustomUnitsKey);
  QStringList taken;
  for (const QString& entry : entries) taken << customEntryKey(entry);
  for (const AreaUnitPtr& unit : _selectedState->units) taken << unit->key;
  const QString unitKey = uniqueKey(key(kCustomAreaKeyPrefix), taken);

  auto unit = std::make_shared<const AreaUnitModel>(AreaUnitModel{unitKey, name, value, true});
  _selectedState->units.push_back(unit);
  _selectedUnits.push_back(unit);
  entries.append(customEntry(unitKey, name, value));
  if (!_preferences.setStringList(key(kCustomUnitsKey), entries)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::updateCustomAreaUnit(const AreaUnitModel& baseUnit, QString unitKey, QString name,
                                                  double count) {
  if (!_selectedState || !acceptableName(name) || !acceptableSize(count)) return false;
  const double value = count * unitSqft(baseUnit);
  if (!acceptableSize(value)) return false;
  std::vector<AreaUnitPtr>& units = _selectedState->units;
  const auto it = std::find_if(units.begin(), units.end(), [&](const AreaUnitPtr& u) { return u->key == unitKey; });
  if (it == units.end() || !(*it)->isCustom) return false;

  auto updated = std::make_shared<const AreaUnitModel>(AreaUnitModel{unitKey, name, value, true});
  *it = updated;
  const auto selected = std::find_if(_selectedUnits.begin(), _selectedUnits.end(),
                                     [&](const AreaUnitPtr& u) { return u->key == unitKey; });
  if (selected != _selectedUnits.end()) *selected = updated;

  QStringList entries = withoutEntry(customEntries(kCustomUnitsKey), unitKey);
  entries.append(customEntry(unitKey, name, value));
  if (!_preferences.setStringList(key(kCustomUnitsKey), entries)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::deleteCustomAreaUnit(QString unitKey) {
  if (_selectedState)
    std::erase_if(_selectedState->units, [&](const AreaUnitPtr& u) { return u->key == unitKey && u->isCustom; });
  std::erase_if(_selectedUnits, [&](const AreaUnitPtr& u) { return u->key == unitKey; });
  _splitEnabled.remove(unitKey);
  _pinnedUnitKeys.removeAll(unitKey);

  if (!_preferences.setStringList(key(kCustomUnitsKey), withoutEntry(customEntries(kCustomUnitsKey), unitKey)))
    return false;
  if (!writeSelectedUnits()) return false;
  if (!_preferences.setStringList(key(kPinnedUnitsKey), _pinnedUnitKeys)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::addCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, const QString& name,
                                                    double count) {
  if (!_root || !acceptableName(name) || !acceptableSize(count)) return false;
  const double value = count * baseUnit.toFeet;
  if (!acceptableSize(value)) return false;
  QStringList entries = customEntries(kCustomMeasuringUnitsKey);
  QStringList taken;
  for (const QString& entry : entries) taken << customEntryKey(entry);
  for (const MeasuringUnitModel& unit : _root->measuringUnits) taken << unit.key;
  const QString unitKey = uniqueKey(key(kCustomMeasureKeyPrefix), taken);

  MeasuringUnitModel unit{unitKey, name, value, true};
  _root->measuringUnits.push_back(unit);
  _selectedMeasuringUnit = unit;
  entries.append(customEntry(unitKey, name, value));
  if (!_preferences.setStringList(key(kCustomMeasuringUnitsKey), entries)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::updateCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, QString unitKey,
                                                       QString name, double count) {
  if (!_root || !acceptableName(name) || !acceptableSize(count)) return false;
  const double value = count * baseUnit.toFeet;
  if (!acceptableSize(value)) return false;
  std::vector<MeasuringUnitModel>& units = _root->measuringUnits;
  const auto it = std::find_if(units.begin(), units.end(), [&](const MeasuringUnitModel& u) { return u.key == unitKey; });
  if (it == units.end() || !it->isCustom) return false;

  *it = MeasuringUnitModel{unitKey, name, value, true};
  if (_selectedMeasuringUnit && _selectedMeasuringUnit->key == unitKey) _selectedMeasuringUnit = *it;
  QStringList entries = withoutEntry(customEntries(kCustomMeasuringUnitsKey), unitKey);
  entries.append(customEntry(unitKey, name, value));
  if (!_preferences.setStringList(key(kCustomMeasuringUnitsKey), entries)) return false;
  emit changed();
  return true;
}

bool GlobalAreaUnitProvider::deleteCustomMeasuringUnit(QString unitKey) {
  if (_root) {
    std::erase_if(_root->measuringUnits, [&](const MeasuringUnitModel& u) { return u.key == unitKey && u.isCustom; });
    if (_selectedMeasuringUnit && _selectedMeasuringUnit->key == unitKey) {
      if (_root->measuringUnits.empty())
        _selectedMeasuringUnit.reset();
      else
        _selectedMeasuringUnit = _root->measuringUnits.front();
    }
  }
  if (!_preferences.setStringList(key(kCustomMeasuringUnitsKey),
                                  withoutEntry(customEntries(kCustomMeasuringUnitsKey), unitKey)))
    return false;
  emit changed();
  return true;
}

}  // namespace zemlora

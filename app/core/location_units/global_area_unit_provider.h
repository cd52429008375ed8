#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/location_units/area_unit_arithmetic.h"
#include "core/location_units/custom_unit_store.h"
#include "core/location_units/location_units_root.h"
#include "core/location_units/unit_selection.h"
#include "core/location_units/unit_tables.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// The shared store of the land-unit tables and of the user's choice among them: country, state,
// unit-size table, the area units results are shown in, the length unit lengths are typed in,
// split display, pins and the user's custom units. Every choice is kept in the preference store and
// restored by `init`. It owns the conversions from square feet into local units.
//
// Inside, `UnitTables` holds the loaded tables, `UnitSelection` the choice and its keys,
// `CustomUnitStore` the stored custom units and `AreaUnitArithmetic` the conversions; the provider
// ties them together and notifies.
//
// Changing operations change memory, write the store and then emit `changed()` once. They return
// false when they changed nothing (an input they refuse, or nothing loaded yet) or when a write
// failed; a failed write keeps the memory change but stops the operation there, unnotified.
class GlobalAreaUnitProvider : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kSelectedCountryKey = UnitSelection::kCountryKey;
  static constexpr const char* kSelectedStateKey = UnitSelection::kStateKey;
  static constexpr const char* kSelectedSizeKey = UnitSelection::kSizeKey;
  static constexpr const char* kSelectedUnitsKey = UnitSelection::kUnitsKey;
  static constexpr const char* kSelectedMeasuringUnitKey = UnitSelection::kMeasuringUnitKey;
  static constexpr const char* kSplitModeKey = UnitSelection::kSplitModeKey;
  static constexpr const char* kSplitFlagPrefix = UnitSelection::kSplitFlagPrefix;
  static constexpr const char* kCustomUnitsKey = CustomUnitStore::kAreaUnitsKey;
  static constexpr const char* kCustomMeasuringUnitsKey = CustomUnitStore::kMeasuringUnitsKey;
  static constexpr const char* kPinnedUnitsKey = UnitSelection::kPinnedUnitsKey;
  static constexpr const char* kCustomAreaKeyPrefix = CustomUnitStore::kAreaKeyPrefix;
  static constexpr const char* kCustomMeasureKeyPrefix = CustomUnitStore::kMeasureKeyPrefix;

  using SplitResult = AreaUnitArithmetic::Split;

  GlobalAreaUnitProvider(platform::PreferenceStore& preferences, platform::HttpClient& http,
                         const platform::Settings& settings, QObject* parent = nullptr);
  ~GlobalAreaUnitProvider() override;

  // Loads the tables and restores the stored choice; emits changed() once loaded. Runs once; a
  // second call returns at once. Never throws: when no tables could be had, `isLoaded` stays false
  // and `loadError` says why.
  QCoro::Task<> init();

  // Milliseconds since 1970-01-01 UTC, for the tables' cache age and custom-unit keys (tests).
  void setClock(std::function<qint64()> nowMs) { _now = std::move(nowMs); }

  // --- read by every view ---
  bool isLoaded() const { return _isLoaded; }
  QString loadError() const { return _loadError; }
  const LocationUnitsRoot* root() const { return _tables ? &_tables->root() : nullptr; }
  const CountryModel* selectedCountry() const { return _selection.country(); }
  const StateModel* selectedState() const { return _selection.state(); }
  // None, or the key of one of the selected state's unit-size tables.
  const std::optional<QString>& selectedSizeKey() const { return _selection.sizeKey(); }
  const std::optional<MeasuringUnitModel>& selectedMeasuringUnit() const { return _selection.measuringUnit(); }
  bool splitMode() const { return _selection.splitMode(); }
  const QStringList& pinnedUnitKeys() const { return _selection.pinnedKeys(); }

  // The selected area units in selection order, after dropping those the selected state no longer has.
  const std::vector<AreaUnitPtr>& selectedUnits() { return _selection.prunedUnits(); }
  std::vector<AreaUnitPtr> sortedSelectedUnits() const;  // largest first, ties in selection order
  std::vector<AreaUnitPtr> splitUnitsSorted() const;     // empty unless split display is on
  std::vector<AreaUnitPtr> sortedAllUnits() const;       // the state's units, largest first
  bool isUnitSplitEnabled(const AreaUnitModel& unit) const { return _selection.isSplitEnabled(unit.key); }
  bool isPinned(const QString& key) const { return _selection.pinnedKeys().contains(key); }

  // Square feet in one unit: the chosen table's entry for it, else its fixed size, else 1.
  double unitSqft(const AreaUnitModel& unit) const { return arithmetic().unitSqft(unit); }
  double convertSqftToUnit(const AreaUnitModel& unit, double sqft) const {
    return arithmetic().convertSqftToUnit(unit, sqft);
  }
  // The area over the split units, largest first: whole counts for all but the last unit, the rest
  // in the last. Empty when no unit is split.
  SplitResult splitSqft(double sqft) const { return arithmetic().split(splitUnitsSorted(), sqft); }
  // The whole count of units in `quotient` units: its floor, except that a quotient a hair below
  // an integer (3 × 1361.25 ÷ 1361.25 can read 2.9999999999999996) counts as that integer.
  static double wholeUnits(double quotient) { return AreaUnitArithmetic::wholeUnits(quotient); }

  AreaUnitPtr getAreaUnitByKey(const std::optional<QString>& key) const;
  std::optional<MeasuringUnitModel> getMeasuringUnitByKey(const std::optional<QString>& key) const;

  // --- changed only by the location selector sheet and its editors ---
  // Selects the country's first active state (its first state when none is active).
  bool setCountry(const CountryModel& country);
  bool setState(const StateModel& state);
  bool setUnitSize(const QString& sizeKey);
  bool setUnitSelection(const AreaUnitPtr& unit, bool selected);
  bool setUnitSplit(const AreaUnitModel& unit, bool enabled);
  bool setSplitMode(bool enabled);
  bool setMeasuringUnit(const MeasuringUnitModel& unit);
  bool togglePin(const QString& key);

  // One new unit = `count` base units. Keys and names are taken by value: callers often pass those
  // of the very unit that gets replaced or removed. Refused: a name with "|", a count or size that is not a
  // positive finite number, or (area units) no selected state.
  bool addCustomUnit(const AreaUnitModel& baseUnit, const QString& name, double count);
  bool updateCustomAreaUnit(const AreaUnitModel& baseUnit, QString key, QString name, double count);
  bool deleteCustomAreaUnit(QString key);
  bool addCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, const QString& name, double count);
  bool updateCustomMeasuringUnit(const MeasuringUnitModel& baseUnit, QString key, QString name, double count);
  bool deleteCustomMeasuringUnit(QString key);

  // "key|name|value", the stored form of a custom unit.
  static QString customEntry(const QString& key, const QString& name, double value) {
    return CustomUnitStore::entry(key, name, value);
  }
  static QString customEntryKey(const QString& entry) { return CustomUnitStore::entryKey(entry); }

signals:
  void changed();

private:
  // Conversions under the selected state's chosen table.
  AreaUnitArithmetic arithmetic() const { return AreaUnitArithmetic(_selection.chosenTable()); }
  // Value (square feet or feet) of `count` base units, when a custom unit may be made of it.
  static std::optional<double> customValue(const QString& name, double count, double baseSize);
  // Ends a changing operation: notifies when every write went through.
  bool notifyIf(bool written);

  platform::PreferenceStore& _preferences;
  platform::HttpClient& _http;
  const platform::Settings& _settings;
  std::function<qint64()> _now;

  std::optional<UnitTables> _tables;
  UnitSelection _selection;
  CustomUnitStore _customUnits;
  bool _isLoaded = false;
  bool _initStarted = false;
  QString _loadError;
};

}  // namespace zemlora

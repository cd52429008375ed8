#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/location_units/location_units_root.h"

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
// Changing operations change memory, write the store and then emit `changed()` once. They return
// false when they changed nothing (an input they refuse, or nothing loaded yet) or when a write
// failed; a failed write keeps the memory change but stops the operation there, unnotified.
class GlobalAreaUnitProvider : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kSelectedCountryKey = "selected_country";
  static constexpr const char* kSelectedStateKey = "selected_state";
  static constexpr const char* kSelectedSizeKey = "selected_size_key";
  static constexpr const char* kSelectedUnitsKey = "selected_units";
  static constexpr const char* kSelectedMeasuringUnitKey = "selected_measuring_unit";
  static constexpr const char* kSplitModeKey = "split_mode";
  static constexpr const char* kSplitFlagPrefix = "split_";
  static constexpr const char* kCustomUnitsKey = "custom_units";
  static constexpr const char* kCustomMeasuringUnitsKey = "custom_measuring_units";
  static constexpr const char* kPinnedUnitsKey = "pinned_units";
  static constexpr const char* kCustomAreaKeyPrefix = "custom_";
  static constexpr const char* kCustomMeasureKeyPrefix = "custom_measure_";

  using SplitResult = std::vector<std::pair<AreaUnitPtr, double>>;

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
  const LocationUnitsRoot* root() const { return _root ? &*_root : nullptr; }
  const CountryModel* selectedCountry() const { return _selectedCountry; }
  const StateModel* selectedState() const { return _selectedState; }
  // None, or the key of one of the selected state's unit-size tables.
  const std::optional<QString>& selectedSizeKey() const { return _selectedSizeKey; }
  const std::optional<MeasuringUnitModel>& selectedMeasuringUnit() const { return _selectedMeasuringUnit; }
  bool splitMode() const { return _splitMode; }
  const QStringList& pinnedUnitKeys() const { return _pinnedUnitKeys; }

  // The selected area units in selection order, after dropping those the selected state no longer has.
  const std::vector<AreaUnitPtr>& selectedUnits();
  std::vector<AreaUnitPtr> sortedSelectedUnits() const;  // largest first, ties in selection order
  std::vector<AreaUnitPtr> splitUnitsSorted() const;     // empty unless split display is on
  std::vector<AreaUnitPtr> sortedAllUnits() const;       // the state's units, largest first
  bool isUnitSplitEnabled(const AreaUnitModel& unit) const;
  bool isPinned(const QString& key) const { return _pinnedUnitKeys.contains(key); }

  // Square feet in one unit: the chosen table's entry for it, else its fixed size, else 1.
  double unitSqft(const AreaUnitModel& unit) const;
  double convertSqftToUnit(const AreaUnitModel& unit, double sqft) const;
  // The area over the split units, largest first: whole counts for all but the last unit, the rest
  // in the last. Empty when no unit is split.
  SplitResult splitSqft(double sqft) const;
  // The whole count of units in `quotient` units: its floor, except that a quotient a hair below
  // an integer (3 × 1361.25 ÷ 1361.25 can read 2.9999999999999996) counts as that integer.
  static double wholeUnits(double quotient);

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
  static QString customEntry(const QString& key, const QString& name, double value);
  static QString customEntryKey(const QString& entry);

signals:
  void changed();

private:
  void restoreChoice();
  void attachStoredCustomAreaUnits();
  void attachStoredCustomMeasuringUnits();
  std::vector<AreaUnitPtr> sortedBySize(std::vector<AreaUnitPtr> units) const;
  QStringList selectedUnitKeys() const;
  bool writeSelectedUnits();
  bool writeSizeKey();
  QString uniqueKey(const QString& prefix, const QStringList& taken) const;
  QStringList customEntries(const char* storeKey) const;
  static bool acceptableName(const QString& name);
  static bool acceptableSize(double value);

  platform::PreferenceStore& _preferences;
  platform::HttpClient& _http;
  const platform::Settings& _settings;
  std::function<qint64()> _now;

  std::optional<LocationUnitsRoot> _root;
  std::optional<QString> _selectedSizeKey;
  std::optional<MeasuringUnitModel> _selectedMeasuringUnit;
  CountryModel* _selectedCountry = nullptr;  // inside _root
  StateModel* _selectedState = nullptr;      // inside _selectedCountry
  std::vector<AreaUnitPtr> _selectedUnits;
  QHash<QString, bool> _splitEnabled;
  QStringList _pinnedUnitKeys;
  bool _isLoaded = false;
  bool _splitMode = false;
  bool _initStarted = false;
  QString _loadError;
};

}  // namespace zemlora

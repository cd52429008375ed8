#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/location_units/unit_tables.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The user's choice among the land-unit tables and its stored form: country, state, unit-size
// table, the area units results are shown in, the length unit, split display and pins. Every
// choice has its preference key; a choosing operation changes memory, then writes its keys in
// order and stops at the first write that fails (false; memory keeps the change).
//
// Invariant: the size key is none or the key of one of the selected state's unit-size tables.
class UnitSelection {
public:
  static constexpr const char* kCountryKey = "selected_country";
  static constexpr const char* kStateKey = "selected_state";
  static constexpr const char* kSizeKey = "selected_size_key";
  static constexpr const char* kUnitsKey = "selected_units";
  static constexpr const char* kMeasuringUnitKey = "selected_measuring_unit";
  static constexpr const char* kSplitModeKey = "split_mode";
  static constexpr const char* kSplitFlagPrefix = "split_";
  static constexpr const char* kPinnedUnitsKey = "pinned_units";

  explicit UnitSelection(platform::PreferenceStore& preferences) : _preferences(preferences) {}

  // Pointers into the tables; the provider hands them out read-only.
  CountryModel* country() const { return _country; }
  StateModel* state() const { return _state; }
  const std::optional<QString>& sizeKey() const { return _sizeKey; }
  // The selected state's chosen unit-size table, or none.
  const UnitSizeModel* chosenTable() const;
  const std::optional<MeasuringUnitModel>& measuringUnit() const { return _measuringUnit; }
  bool splitMode() const { return _splitMode; }
  bool isSplitEnabled(const QString& unitKey) const { return _splitEnabled.value(unitKey, false); }
  const QStringList& pinnedKeys() const { return _pinnedKeys; }
  // The selected area units in selection order, as chosen (a unit may have left the state).
  const std::vector<AreaUnitPtr>& units() const { return _units; }
  // The same after dropping, for good, the units the selected state no longer has.
  const std::vector<AreaUnitPtr>& prunedUnits();

  // Start: the stored country, state and unit-size table, each falling back to the first usable
  // one. A repaired size key is written; a failed write keeps the repair for this run. False
  // when the tables give no active country or it no active state.
  bool restorePlace(UnitTables& tables);
  // Start, after the custom units are attached: split display, selected units, split flags,
  // length unit and pins. Writes nothing.
  void restoreRest(const UnitTables& tables);

  // A country with states: its first active state (else its first), that state's first table,
  // its first unit alone.
  bool chooseCountry(CountryModel& country);
  // A state of the selected country: its first table, its first unit alone.
  bool chooseState(StateModel& state);
  // False, changing nothing, for a key that names no table of the selected state.
  bool chooseSizeTable(const QString& sizeKey);
  bool selectUnit(const AreaUnitPtr& unit, bool selected);
  bool setUnitSplit(const QString& unitKey, bool enabled);
  // Turned off, every unit of the selected state loses its split flag.
  bool setSplitMode(bool enabled);
  bool chooseMeasuringUnit(const MeasuringUnitModel& unit);
  bool togglePin(const QString& key);

  // Custom units coming and going; memory only, the caller writes what the operation stores.
  void addUnit(const AreaUnitPtr& unit);
  void replaceUnit(const AreaUnitPtr& unit);
  void forgetUnit(const QString& unitKey);
  void useMeasuringUnit(const MeasuringUnitModel& unit) { _measuringUnit = unit; }
  void replaceMeasuringUnit(const MeasuringUnitModel& unit);
  // The selected length unit `unitKey` gone: the first remaining one, or none.
  void forgetMeasuringUnit(const QString& unitKey, const UnitTables& tables);
  bool writeUnits();
  bool writePins();

private:
  bool writeSizeKey();
  void resetForState();

  platform::PreferenceStore& _preferences;
  CountryModel* _country = nullptr;
  StateModel* _state = nullptr;  // inside _country
  std::optional<QString> _sizeKey;
  std::optional<MeasuringUnitModel> _measuringUnit;
  std::vector<AreaUnitPtr> _units;  // no unit twice, compared by identity
  QHash<QString, bool> _splitEnabled;
  QStringList _pinnedKeys;
  bool _splitMode = false;
};

}  // namespace zemlora

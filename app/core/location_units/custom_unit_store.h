#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/measuring_unit_model.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The user's own area and length units as kept in the preference store: one list of entries for
// each kind, an entry being "key|name|value" (the square feet, or the feet, in one unit). All
// custom area units share one list, whatever state they were made in.
class CustomUnitStore {
public:
  static constexpr const char* kAreaUnitsKey = "custom_units";
  static constexpr const char* kMeasuringUnitsKey = "custom_measuring_units";
  static constexpr const char* kAreaKeyPrefix = "custom_";
  static constexpr const char* kMeasureKeyPrefix = "custom_measure_";

  enum class Kind { Area, Measuring };

  explicit CustomUnitStore(platform::PreferenceStore& preferences) : _preferences(preferences) {}

  // The stored entries of one kind, in stored order; an absent list reads as empty.
  QStringList entries(Kind kind) const;
  // The stored units, in stored order. An entry that does not split into key, name and value, or
  // whose value is no usable size, is skipped (and stays stored). An unreadable length factor
  // reads as one foot.
  std::vector<AreaUnitModel> storedAreaUnits() const;
  std::vector<MeasuringUnitModel> storedMeasuringUnits() const;

  // A key for a unit made at `nowMs`: the prefix and the time, or the next millisecond that is
  // neither stored nor `inUse`.
  QString newKey(Kind kind, qint64 nowMs, const QStringList& inUse) const;
  // Removes every entry of `key`, appends the new one and writes the list; false when the write failed.
  bool put(Kind kind, const QString& key, const QString& name, double value);
  // Removes every entry of `key` and writes the list; false when the write failed.
  bool remove(Kind kind, const QString& key);

  static QString entry(const QString& key, const QString& name, double value);
  static QString entryKey(const QString& entry);
  static std::optional<AreaUnitModel> readAreaEntry(const QString& entry);
  static std::optional<MeasuringUnitModel> readMeasuringEntry(const QString& entry);
  // "|" would split the stored entry into more than three fields.
  static bool acceptableName(const QString& name) { return !name.contains(QLatin1Char('|')); }
  // A size, a count or a factor: a positive finite number.
  static bool acceptableSize(double value);

private:
  static QString storeKey(Kind kind);
  bool write(Kind kind, const QStringList& entries);

  platform::PreferenceStore& _preferences;
};

}  // namespace zemlora

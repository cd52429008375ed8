/*
 * Keeps custom units as text entries in two preference lists, one for areas and one for lengths.
 * Every change reads the whole list, edits it in memory and writes it back; nothing is cached
 * between calls. Reading goes the other way, parsing each entry into a model and dropping the ones
 * that do not parse. The keys made here tie an entry to its unit in memory.
 */
#include "core/location_units/custom_unit_store.h"

#include <cmath>

#include "core/numbers/number_text.h"
#include "platform/preference_store.h"

namespace zemlora {

namespace {

// Compares only the key field, so duplicates and malformed entries with that key go as well.
QStringList withoutEntry(QStringList entries, const QString& unitKey) {
  entries.removeIf([&](const QString& entry) { return CustomUnitStore::entryKey(entry) == unitKey; });
  return entries;
}

}  // namespace

QString CustomUnitStore::storeKey(Kind kind) {
  return QString::fromUtf8(kind == Kind::Area ? kAreaUnitsKey : kMeasuringUnitsKey);
}

QStringList CustomUnitStore::entries(Kind kind) const {
  return _preferences.getStringList(storeKey(kind)).value_or(QStringList());
}

bool CustomUnitStore::write(Kind kind, const QStringList& entries) {
  return _preferences.setStringList(storeKey(kind), entries);
}

std::vector<AreaUnitModel> CustomUnitStore::storedAreaUnits() const {
  std::vector<AreaUnitModel> units;
  for (const QString& stored : entries(Kind::Area))
    if (std::optional<AreaUnitModel> unit = readAreaEntry(stored)) units.push_back(std::move(*unit));
  return units;
}

std::vector<MeasuringUnitModel> CustomUnitStore::storedMeasuringUnits() const {
  std::vector<MeasuringUnitModel> units;
  for (const QString& stored : entries(Kind::Measuring))
    if (std::optional<MeasuringUnitModel> unit = readMeasuringEntry(stored)) units.push_back(std::move(*unit));
  return units;
}

// Keys are the creation time; two units made in the same millisecond take the next free one.
QString CustomUnitStore::newKey(Kind kind, qint64 nowMs, const QStringList& inUse) const {
  QStringList taken = inUse;
  // Keys of unreadable entries count as taken too, because entryKey() needs no valid name or
  // value. With custom_1000 taken, a unit made at 1000 gets custom_1001.
  for (const QString& stored : entries(kind)) taken << entryKey(stored);
  const QString prefix = QString::fromUtf8(kind == Kind::Area ? kAreaKeyPrefix : kMeasureKeyPrefix);
  qint64 stamp = nowMs;
  while (taken.contains(prefix + QString::number(stamp))) ++stamp;
  return prefix + QString::number(stamp);
}

// An updated unit moves to the end of the list, because its old entry is removed before the new
// one is appended.
bool CustomUnitStore::put(Kind kind, const QString& key, const QString& name, double value) {
  QStringList list = withoutEntry(entries(kind), key);
  list.append(entry(key, name, value));
  return write(kind, list);
}

bool CustomUnitStore::remove(Kind kind, const QString& key) { return write(kind, withoutEntry(entries(kind), key)); }

// Does not check the name: callers must have passed it through acceptableName(), or the entry
// cannot be read back.
QString CustomUnitStore::entry(const QString& key, const QString& name, double value) {
  return key + QLatin1Char('|') + name + QLatin1Char('|') + NumberText::shortest(value);
}

// An entry without a separator is returned whole as its own key.
QString CustomUnitStore::entryKey(const QString& entry) { return entry.section(QLatin1Char('|'), 0, 0); }

std::optional<AreaUnitModel> CustomUnitStore::readAreaEntry(const QString& entry) {
  const QStringList fields = entry.split(QLatin1Char('|'));
  // Empty fields are kept by split(), so an empty name still counts as a field.
  if (fields.size() != 3) return std::nullopt;
  double value = 0;
  if (!NumberText::tryParse(fields[2], &value) || !acceptableSize(value)) return std::nullopt;
  return AreaUnitModel{fields[0], fields[1], value, true};
}

std::optional<MeasuringUnitModel> CustomUnitStore::readMeasuringEntry(const QString& entry) {
  const QStringList fields = entry.split(QLatin1Char('|'));
  if (fields.size() != 3) return std::nullopt;
  double value = 1;  // an unreadable factor reads as one foot
  double parsed = 0;
  if (NumberText::tryParse(fields[2], &parsed)) {
    // A factor that parses but is zero or negative drops the entry; only text that is no number
    // falls back to one foot.
    if (!acceptableSize(parsed)) return std::nullopt;
    value = parsed;
  }
  return MeasuringUnitModel{fields[0], fields[1], value, true};
}

// The finite check is there for infinity, which would pass the comparison; NaN fails both.
bool CustomUnitStore::acceptableSize(double value) { return std::isfinite(value) && value > 0; }

}  // namespace zemlora

/*
 * Builds the measurer's starting units, the keys to store for them and the dropdown entries,
 * keeping the order of the lists it is given.
 */
#include "core/map/map_unit_config.h"

namespace zemlora::MapUnitConfig {

MapUnits defaults(const std::optional<MeasuringUnitModel>& selectedLengthUnit,
                  const std::vector<AreaUnitPtr>& selectedAreaUnits) {
  // The scale and the sides start equal but hold separate copies, so one can change without the
  // other. An empty vector has no front() to read.
  return {selectedLengthUnit, selectedLengthUnit, selectedAreaUnits.empty() ? nullptr : selectedAreaUnits.front()};
}

UnitKeys keys(const MapUnits& units) {
  UnitKeys out;
  if (units.scaleUnit) out.scaleUnitKey = units.scaleUnit->key;
  if (units.sideUnit) out.sideUnitKey = units.sideUnit->key;
  if (units.areaUnit) out.areaUnitKey = units.areaUnit->key;
  return out;
}

std::vector<Item<MeasuringUnitModel>> lengthItems(const LocationUnitsRoot* root, const QStringList& pinnedKeys) {
  std::vector<Item<MeasuringUnitModel>> items;
  if (!root) return items;
  for (const MeasuringUnitModel& unit : root->measuringUnits)
    items.push_back({unit, unit.name, pinnedKeys.contains(unit.key)});
  // Pinning sets a flag and does not move the entry.
  return items;
}

std::vector<Item<AreaUnitPtr>> areaItems(const std::vector<AreaUnitPtr>& sortedAllUnits, const QStringList& pinnedKeys) {
  std::vector<Item<AreaUnitPtr>> items;
  for (const AreaUnitPtr& unit : sortedAllUnits)
    if (unit) items.push_back({unit, unit->name, pinnedKeys.contains(unit->key)});
  // Null entries are dropped because the name and key are read through the pointer.
  return items;
}

}  // namespace zemlora::MapUnitConfig

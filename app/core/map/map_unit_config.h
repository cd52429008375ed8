#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/location_units_root.h"
#include "core/location_units/measuring_unit_model.h"

namespace zemlora::MapUnitConfig {

// The three units the measurer works in: the scale's, the side labels' and the area labels'.
struct MapUnits {
  std::optional<MeasuringUnitModel> scaleUnit;
  std::optional<MeasuringUnitModel> sideUnit;
  AreaUnitPtr areaUnit;
};

// The first units of a new measuring session: the user's length unit for the scale and the sides,
// the first selected area unit (none when none is selected).
MapUnits defaults(const std::optional<MeasuringUnitModel>& selectedLengthUnit,
                  const std::vector<AreaUnitPtr>& selectedAreaUnits);

// The keys a saved layer keeps (none for a missing unit).
struct UnitKeys {
  std::optional<QString> scaleUnitKey;
  std::optional<QString> sideUnitKey;
  std::optional<QString> areaUnitKey;
};
UnitKeys keys(const MapUnits& units);

// One entry of a "Unit Configuration" dropdown: the unit's name, with a pin when the user pinned it.
template <typename T>
struct Item {
  T unit;
  QString label;
  bool pinned = false;
};

// "Scale Unit" and "Side Measurement Unit": every length unit of the loaded tables in table order;
// none before the tables are loaded.
std::vector<Item<MeasuringUnitModel>> lengthItems(const LocationUnitsRoot* root, const QStringList& pinnedKeys);
// "Area Display Unit": the state's units as given (largest first), skipping empty entries.
std::vector<Item<AreaUnitPtr>> areaItems(const std::vector<AreaUnitPtr>& sortedAllUnits, const QStringList& pinnedKeys);

}  // namespace zemlora::MapUnitConfig

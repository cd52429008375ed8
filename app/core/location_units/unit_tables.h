#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>

#include "core/location_units/location_units_root.h"

namespace zemlora {

// The loaded land-unit tables with the user's custom units attached, and the look-ups the unit
// provider makes in them. Countries and states never move once loaded, so pointers to them stay
// valid; a state's units and the length units grow and shrink with the custom units.
class UnitTables {
public:
  explicit UnitTables(LocationUnitsRoot root) : _root(std::move(root)) {}

  const LocationUnitsRoot& root() const { return _root; }

  // The country that is `wanted` itself, else the first with its key; none when there is neither.
  CountryModel* country(const CountryModel& wanted);
  // The same for a state of `country`.
  static StateModel* state(CountryModel& country, const StateModel& wanted);
  // The first active country with an active state, preferring the one with `storedKey`; none when
  // there is no such country.
  CountryModel* storedOrFirstActiveCountry(const std::optional<QString>& storedKey);
  // The first active state of `country` with `storedKey`, else its first active state, else none.
  static StateModel* storedOrFirstActiveState(CountryModel& country, const std::optional<QString>& storedKey);
  // The country's first active state, else its first state; none when it has no states.
  static StateModel* firstActiveOrFirstState(CountryModel& country);

  // The first unit of `state` with `key`; the state's first unit when the key is none or no unit
  // has it; none when the state has no units.
  static AreaUnitPtr areaUnitOrFirst(const StateModel& state, const std::optional<QString>& key);
  static bool hasAreaUnit(const StateModel& state, const QString& key);
  static QStringList areaUnitKeys(const StateModel& state);
  // The first length unit with `key`; the first length unit when the key is none or no unit has
  // it; none when there are no length units.
  std::optional<MeasuringUnitModel> measuringUnitOrFirst(const std::optional<QString>& key) const;
  QStringList measuringUnitKeys() const;

  // Custom units. Attaching refuses a key that a unit already has; replacing and removing touch
  // custom units only, and replacing keeps the unit's place in its list.
  static bool attachAreaUnit(StateModel& state, AreaUnitPtr unit);
  static bool replaceCustomAreaUnit(StateModel& state, const AreaUnitPtr& unit);
  static void removeCustomAreaUnit(StateModel& state, const QString& key);
  bool attachMeasuringUnit(const MeasuringUnitModel& unit);
  bool replaceCustomMeasuringUnit(const MeasuringUnitModel& unit);
  void removeCustomMeasuringUnit(const QString& key);

private:
  LocationUnitsRoot _root;
};

}  // namespace zemlora

/*
 * Feeds the converter with the length units, each with its size in feet as the factor, and
 * rebuilds the list on every provider change. The title follows the selected state, but the units
 * do not depend on it.
 */
#include "core/conversion/length_converter_state.h"

#include <algorithm>

#include "core/location_units/global_area_unit_provider.h"

namespace zemlora {

LengthConverterState::LengthConverterState(GlobalAreaUnitProvider& provider, QObject* parent)
    : UnitConverterState(NextRule::StrictlySmaller, parent), _provider(provider) {
  connect(&_provider, &GlobalAreaUnitProvider::changed, this, &LengthConverterState::refresh);
  refresh();
}

void LengthConverterState::refresh() {
  const StateModel* state = _provider.selectedState();
  setInfo(state ? state->name : QString(), QString());

  std::vector<ConverterUnit> units;
  if (const LocationUnitsRoot* root = _provider.root())
    for (const MeasuringUnitModel& unit : root->measuringUnits) units.push_back(ConverterUnit{unit.key, unit.name, unit.toFeet});
  // Largest first, as the choice of the next smaller unit takes the first match. The stable sort
  // keeps equally long units in table order.
  std::stable_sort(units.begin(), units.end(), [](const ConverterUnit& a, const ConverterUnit& b) { return a.factor > b.factor; });
  setUnits(std::move(units), _provider.root() != nullptr);
}

}  // namespace zemlora

/*
 * Feeds the converter with the selected state's area units and rebuilds everything whenever the
 * provider reports a change. The base value of this converter is square feet, since that is what
 * each unit's factor holds.
 */
#include "core/conversion/area_converter_state.h"

#include "core/location_units/global_area_unit_provider.h"

namespace zemlora {

AreaConverterState::AreaConverterState(GlobalAreaUnitProvider& provider, QObject* parent)
    : UnitConverterState(NextRule::NextInList, parent), _provider(provider) {
  connect(&_provider, &GlobalAreaUnitProvider::changed, this, &AreaConverterState::refresh);
  refresh();
}

void AreaConverterState::refresh() {
  const StateModel* state = _provider.selectedState();
  QString label;
  if (state && !state->unitSizes.empty()) {
    const UnitSizeModel* table = _provider.selectedSizeKey() ? state->unitSize(*_provider.selectedSizeKey()) : nullptr;
    // With no size key chosen, or one this state lacks, the label falls back to the state's first
    // table.
    label = (table ? *table : state->unitSizes.front()).label;
  }
  setInfo(state ? state->name : QString(), label);

  std::vector<ConverterUnit> units;
  if (_provider.isLoaded())
    for (const AreaUnitPtr& unit : _provider.sortedAllUnits())
      units.push_back(ConverterUnit{unit->key, unit->name, _provider.unitSqft(*unit)});
  setUnits(std::move(units), _provider.isLoaded());
}

}  // namespace zemlora

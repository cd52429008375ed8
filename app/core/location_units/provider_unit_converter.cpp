/*
 * Feeds the result lines from the unit provider. The constructor copies the listed and split
 * units, but conversions ask the provider at call time, so a converter kept across a change could
 * pair old names with new counts. Indexes refer to the filtered list, not to the provider's
 * selection.
 */
#include "core/location_units/provider_unit_converter.h"

namespace zemlora {

ProviderUnitConverter::ProviderUnitConverter(GlobalAreaUnitProvider& provider)
    : _provider(provider), _split(provider.splitUnitsSorted()) {
  // A unit marked for splitting shows only in the split line, also while split display is off.
  for (const AreaUnitPtr& unit : provider.selectedUnits())
    if (unit && !provider.isUnitSplitEnabled(*unit)) _listed.push_back(unit);
}

int ProviderUnitConverter::listedUnitCount() const { return static_cast<int>(_listed.size()); }

QString ProviderUnitConverter::listedUnitName(int index) const { return _listed.at(static_cast<size_t>(index))->name; }

// The index is checked by at(): one past the end throws std::out_of_range, and so does a negative
// one, which becomes a huge size_t.
double ProviderUnitConverter::toListedUnit(int index, double sqft) const {
  return _provider.convertSqftToUnit(*_listed.at(static_cast<size_t>(index)), sqft);
}

QStringList ProviderUnitConverter::splitUnitNames() const {
  QStringList names;
  for (const AreaUnitPtr& unit : _split) names.append(unit->name);
  return names;
}

QList<double> ProviderUnitConverter::splitCounts(double sqft) const {
  QList<double> counts;
  // Without split units there are no names to pair counts with, so the provider is not asked.
  if (_split.empty()) return counts;
  for (const auto& [unit, count] : _provider.splitSqft(sqft)) counts.append(count);
  return counts;
}

QString ProviderUnitConverter::lengthUnitLabel(const GlobalAreaUnitProvider& provider) {
  const std::optional<MeasuringUnitModel>& unit = provider.selectedMeasuringUnit();
  if (!unit || unit->key == QLatin1String("ft") || unit->name.trimmed().isEmpty()) return QStringLiteral("ft");
  return unit->name;
}

}  // namespace zemlora

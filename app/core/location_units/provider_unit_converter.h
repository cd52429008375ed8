#pragma once

#include <vector>

#include "core/location_units/global_area_unit_provider.h"
#include "core/calculators/local_unit_converter.h"

namespace zemlora {

// The local-unit result lines over the unit provider's current selection. The lists are taken
// when the converter is made, so build a new one after the provider's changed().
class ProviderUnitConverter : public LocalUnitConverter {
public:
  explicit ProviderUnitConverter(GlobalAreaUnitProvider& provider);

  int listedUnitCount() const override;
  QString listedUnitName(int index) const override;
  double toListedUnit(int index, double sqft) const override;
  QStringList splitUnitNames() const override;
  QList<double> splitCounts(double sqft) const override;

  // The short name of the unit lengths are typed in: "ft" for feet or when none is selected,
  // else the unit's name.
  static QString lengthUnitLabel(const GlobalAreaUnitProvider& provider);

private:
  const GlobalAreaUnitProvider& _provider;
  std::vector<AreaUnitPtr> _listed;
  std::vector<AreaUnitPtr> _split;
};

}  // namespace zemlora

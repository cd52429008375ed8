#pragma once

#include <QList>
#include <QStringList>

namespace zemlora {

// What the local-unit result lines need of the unit provider, so they can be built and tested
// without it. An adapter over GlobalAreaUnitProvider answers from its current selection.
class LocalUnitConverter {
public:
  virtual ~LocalUnitConverter() = default;

  // The selected area units listed one by one, in selected order, without those marked for
  // splitting (they appear only in the split line).
  virtual int listedUnitCount() const = 0;
  virtual QString listedUnitName(int index) const = 0;
  virtual double toListedUnit(int index, double sqft) const = 0;

  // The split units, largest first; empty when split display is off.
  virtual QStringList splitUnitNames() const = 0;
  // The counts of sqft over the split units in the same order: whole for all but the last.
  virtual QList<double> splitCounts(double sqft) const = 0;
};

}  // namespace zemlora

#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/measuring_unit_model.h"

namespace zemlora::MapLabels {

// The letter of vertex `index` in its list: "A" to "Z" for 0 to 25, then "P" and the index (P26).
QString vertexLetter(int index);

// The side dialog: its distance field starts with the side's feet to two decimals; the buttons name
// the end each one moves towards ("Towards B").
QString sideDialogDistance(double currentFeet);
QString towards(int vertexIndex);

// The label of a side `canvasLength` canvas pixels long. With a scale it is the length in the side
// unit (feet without one) with two decimals and the unit's name ("ft" without one). Without a scale
// the plan's pixels are not feet, so the label says "px" and never claims feet.
QString sideLabel(double canvasLength, std::optional<double> scaleFactor,
                  const std::optional<MeasuringUnitModel>& sideUnit);

// The area label of a plot `canvasArea` square canvas pixels large: nullopt without a scale (no
// area label is shown then). With an area unit the value is `toUnit(square feet)` and the unit's
// name, otherwise square feet and "sq ft"; two decimals.
struct AreaLabel {
  QString value;
  QString unit;
};
std::optional<AreaLabel> areaLabel(double canvasArea, std::optional<double> scaleFactor, const AreaUnitPtr& areaUnit,
                                   const std::function<double(double squareFeet)>& toUnit);

}  // namespace zemlora::MapLabels

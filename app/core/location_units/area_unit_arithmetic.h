#pragma once

#include <utility>
#include <vector>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/unit_size_model.h"

namespace zemlora {

// The arithmetic of area units under one chosen unit-size table: the square feet in a unit,
// conversions from square feet, the largest-first order and the split over connected units.
// A plain value over the table (which it does not own); it holds no choice of its own.
class AreaUnitArithmetic {
public:
  using Split = std::vector<std::pair<AreaUnitPtr, double>>;

  // `chosenTable`: the selected state's chosen unit-size table, or none.
  explicit AreaUnitArithmetic(const UnitSizeModel* chosenTable = nullptr) : _table(chosenTable) {}

  // Square feet in one unit: the chosen table's entry for it, else its fixed size, else 1.
  double unitSqft(const AreaUnitModel& unit) const;
  double convertSqftToUnit(const AreaUnitModel& unit, double sqft) const { return sqft / unitSqft(unit); }
  // Largest first; units of equal size keep their list order.
  std::vector<AreaUnitPtr> sortedBySize(std::vector<AreaUnitPtr> units) const;
  // The area over `largestFirst`: whole counts for all but the last unit, the rest in the last.
  // Nothing below zero; empty when there are no units.
  Split split(const std::vector<AreaUnitPtr>& largestFirst, double sqft) const;

  // The whole count of units in `quotient` units: its floor, except that a quotient a hair below
  // an integer (3 × 1361.25 ÷ 1361.25 can read 2.9999999999999996) counts as that integer.
  // The hair is relative but never reaches a millionth of a unit, so huge counts stay exact.
  static double wholeUnits(double quotient);

private:
  const UnitSizeModel* _table;
};

}  // namespace zemlora

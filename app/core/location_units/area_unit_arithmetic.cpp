#include "core/location_units/area_unit_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace zemlora {

namespace {

// Whole counts may come out a hair below the integer they stand for; within this relative
// distance they count as that integer.
constexpr double kSplitTolerance = 1e-9;
// Never more than a millionth of a unit, though: a relative tolerance alone grows past a whole
// unit on huge counts (1.5e9 would read 1500000001), and a millionth is far below the three
// decimals the last part is shown with.
constexpr double kMaxSplitTolerance = 1e-6;

}  // namespace

double AreaUnitArithmetic::unitSqft(const AreaUnitModel& unit) const {
  if (_table)
    if (const std::optional<double> size = _table->sizeOf(unit.key)) return *size;
  return unit.fixedSqft.value_or(1.0);
}

std::vector<AreaUnitPtr> AreaUnitArithmetic::sortedBySize(std::vector<AreaUnitPtr> units) const {
  std::stable_sort(units.begin(), units.end(),
                   [this](const AreaUnitPtr& a, const AreaUnitPtr& b) { return unitSqft(*a) > unitSqft(*b); });
  return units;
}

AreaUnitArithmetic::Split AreaUnitArithmetic::split(const std::vector<AreaUnitPtr>& largestFirst, double sqft) const {
  Split result;
  if (largestFirst.empty()) return result;
  // A split display shows counts of land: nothing below zero.
  double rest = std::isfinite(sqft) && sqft > 0 ? sqft : 0.0;
  for (std::size_t i = 0; i < largestFirst.size(); ++i) {
    const double size = unitSqft(*largestFirst[i]);
    if (i + 1 == largestFirst.size()) {
      result.emplace_back(largestFirst[i], rest / size);
      break;
    }
    const double whole = wholeUnits(rest / size);
    result.emplace_back(largestFirst[i], whole);
    rest = std::max(0.0, rest - whole * size);
  }
  return result;
}

double AreaUnitArithmetic::wholeUnits(double quotient) {
  const double tolerance = std::min(kSplitTolerance * std::max(1.0, std::abs(quotient)), kMaxSplitTolerance);
  return std::floor(quotient + tolerance);
}

}  // namespace zemlora

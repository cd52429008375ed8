/*
 * Joins the calculators to the selected unit, the clock and the history store. The calculate
 * overloads do the arithmetic, form a history entry from the result and pass it to save. The
 * report overloads only format, and take the earlier result from the caller because no result is
 * remembered here. The unit is read anew at each call, so changing it between calculate and report
 * changes the unit named in the lines but not the figures passed in.
 */
#include "core/calculators/calculation_session.h"

#include "core/history/history_storage.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/location_units/provider_unit_converter.h"

namespace zemlora {

// The provider and the store are held by reference, so both must outlive the session.
CalculationSession::CalculationSession(const GlobalAreaUnitProvider& units, platform::PreferenceStore& historyStore,
                                       Clock clock)
    : _units(units), _historyStore(historyStore), _clock(std::move(clock)) {}

double CalculationSession::feetPerUnit() const {
  const std::optional<MeasuringUnitModel>& unit = _units.selectedMeasuringUnit();
  return unit ? unit->toFeet : 1.0;
}

QString CalculationSession::lengthUnit() const { return ProviderUnitConverter::lengthUnitLabel(_units); }

FormAreas CalculationSession::calculate(const CountCalculator& calculator, const CountCalculator::Figures& figures,
                                        Language language) {
  // feetPerUnit() scales the lengths for the arithmetic, while lengthUnit() only names the unit in
  // the texts; the history keeps the lengths as typed.
  FormAreas result = calculator.calculate(figures, feetPerUnit());
  save(calculator.historyEntry(figures, result, lengthUnit(), language, _clock()));
  return result;
}

ReportLines CalculationSession::report(const CountCalculator& calculator, const CountCalculator::Figures& figures,
                                       double lastTotal, Language language) const {
  return calculator.report(figures, lengthUnit(), lastTotal, language);
}

std::optional<ParallelPlotCalculation::Result> CalculationSession::calculate(const ParallelPlotCalculation::Sides& sides,
                                                                             Language language) {
  std::optional<ParallelPlotCalculation::Result> result = ParallelPlotCalculation::calculate(sides, feetPerUnit());
  if (result) save(ParallelPlotCalculation::historyEntry(sides, *result, lengthUnit(), language, _clock()));
  return result;
}

ReportLines CalculationSession::report(const ParallelPlotCalculation::Sides& sides,
                                       const ParallelPlotCalculation::Result& last, Language language) const {
  return ParallelPlotCalculation::report(sides, lengthUnit(), last, language);
}

void CalculationSession::save(const CalculationHistoryModel& entry) {
  // A failed write keeps the entry for this run; the calculator's results stand either way.
  HistoryStorage::saveCalculation(_historyStore, entry);
}

}  // namespace zemlora

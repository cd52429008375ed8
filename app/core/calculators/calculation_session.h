#pragma once

#include <functional>
#include <optional>

#include <QDateTime>

#include "core/app/language.h"
#include "core/calculators/count_calculator.h"
#include "core/calculators/parallel_plot_calculation.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

class GlobalAreaUnitProvider;

// One press of "Calculate Area" on an area calculator: reads the selected length unit from the
// unit provider, computes, builds the history entry stamped by the clock and saves it. The
// calculator screens call this and keep only what they show; none reads the clock or writes the
// history itself.
class CalculationSession {
public:
  using Clock = std::function<QDateTime()>;

  // historyStore: the preference store that holds the calculation history.
  CalculationSession(const GlobalAreaUnitProvider& units, platform::PreferenceStore& historyStore,
                     Clock clock = &QDateTime::currentDateTime);

  // Feet in one selected length unit (1 when none is selected).
  double feetPerUnit() const;
  // The unit lengths are typed in: "ft" for feet or when none is selected, else its name.
  QString lengthUnit() const;

  // Every call adds one history entry, also when nothing changed since the last.
  FormAreas calculate(const CountCalculator& calculator, const CountCalculator::Figures& figures, Language language);
  ReportLines report(const CountCalculator& calculator, const CountCalculator::Figures& figures, double lastTotal,
                     Language language) const;

  // nullopt, and nothing saved, when a side is missing or not positive.
  std::optional<ParallelPlotCalculation::Result> calculate(const ParallelPlotCalculation::Sides& sides, Language language);
  ReportLines report(const ParallelPlotCalculation::Sides& sides, const ParallelPlotCalculation::Result& last,
                     Language language) const;

private:
  void save(const CalculationHistoryModel& entry);

  const GlobalAreaUnitProvider& _units;
  platform::PreferenceStore& _historyStore;
  Clock _clock;
};

}  // namespace zemlora

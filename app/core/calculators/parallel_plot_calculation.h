#pragma once

#include <optional>

#include <QDateTime>
#include <QStringList>

#include "core/app/language.h"
#include "core/history/calculation_history_model.h"
#include "core/calculators/report_lines.h"

namespace zemlora {

// The parallel plot (Amin method): area = mean of East and West × mean of North and South.
class ParallelPlotCalculation {
public:
  ParallelPlotCalculation() = delete;

  // The four fields as typed, in the selected length unit.
  struct Sides {
    QString east;
    QString west;
    QString north;
    QString south;
  };

  struct Result {
    double length = 0;   // feet
    double breadth = 0;  // feet
    double area = 0;     // square feet
  };

  // nullopt when any side is missing, 0 or negative: the screen then changes nothing.
  static std::optional<Result> calculate(const Sides& sides, double feetPerUnit);
  // The results card: average length, average breadth, total area.
  static QStringList resultRows(const Result& result, Language language);
  // Side lines name a length unit other than feet, as the report does; the averages are in feet.
  static CalculationHistoryModel historyEntry(const Sides& sides, const Result& result, const QString& lengthUnit,
                                              Language language, const QDateTime& now);
  // Side lines name the length unit the sides were typed in (lengthUnit, e.g. "ft" when none is
  // selected); the averages are in feet.
  static ReportLines report(const Sides& sides, const QString& lengthUnit, const Result& last, Language language);
};

}  // namespace zemlora

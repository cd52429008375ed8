#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"

namespace zemlora {

// The square calculator's arithmetic and texts; sides are the texts as typed, in the selected
// length unit, and feetPerUnit that unit's feet (1 when none is selected).
class SquareCalculation {
public:
  SquareCalculation() = delete;

  static FormAreas calculate(const QStringList& sides, double feetPerUnit);
  static QStringList resultRows(const FormAreas& result, bool isHindi);
  static CalculationHistoryModel historyEntry(const QStringList& sides, const FormAreas& result, bool isHindi,
                                              const QDateTime& now);
  static ReportLines report(const QStringList& sides, double lastTotal, bool isHindi);
};

}  // namespace zemlora

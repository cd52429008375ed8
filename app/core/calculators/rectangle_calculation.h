#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"

namespace zemlora {

// The rectangle calculator's arithmetic and texts. Lengths are the texts as typed, in the selected
// length unit; feetPerUnit is that unit's feet (1 when none is selected).
class RectangleCalculation {
public:
  RectangleCalculation() = delete;

  struct Sides {
    QString length;
    QString width;
  };

  static FormAreas calculate(const QList<Sides>& rectangles, double feetPerUnit);
  static QStringList resultRows(const FormAreas& result, bool isHindi);
  static CalculationHistoryModel historyEntry(const QList<Sides>& rectangles, const FormAreas& result, bool isHindi,
                                              const QDateTime& now);
  static ReportLines report(const QList<Sides>& rectangles, double lastTotal, bool isHindi);

private:
  static QStringList inputLines(const QList<Sides>& rectangles, bool isHindi);
};

}  // namespace zemlora

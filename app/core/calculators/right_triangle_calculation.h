#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"

namespace zemlora {

// The right-angle triangle calculator's arithmetic and texts (area = base × height / 2); the
// lengths are the texts as typed, in the selected length unit of feetPerUnit feet.
class RightTriangleCalculation {
public:
  RightTriangleCalculation() = delete;

  struct Sides {
    QString base;
    QString height;
  };

  static FormAreas calculate(const QList<Sides>& triangles, double feetPerUnit);
  static QStringList resultRows(const FormAreas& result, bool isHindi);
  static CalculationHistoryModel historyEntry(const QList<Sides>& triangles, const FormAreas& result, bool isHindi,
                                              const QDateTime& now);
  static ReportLines report(const QList<Sides>& triangles, double lastTotal, bool isHindi);

private:
  static QStringList inputLines(const QList<Sides>& triangles, bool isHindi);
};

}  // namespace zemlora

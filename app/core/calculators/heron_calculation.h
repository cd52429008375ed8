#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"

namespace zemlora {

// Heron's triangle calculator: areas from three typed sides in the selected length unit of
// feetPerUnit feet. Sides that are missing, not positive or form no triangle give 0.
class HeronCalculation {
public:
  HeronCalculation() = delete;

  struct Sides {
    QString a;
    QString b;
    QString c;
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

#pragma once

#include <QDateTime>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"

namespace zemlora {

// The lines both triangle calculators word alike: "Triangle 1: 6.00 sq.ft" rows and the history
// entry built from them.
class TriangleText {
public:
  TriangleText() = delete;

  static QStringList resultRows(const FormAreas& result, bool isHindi);
  static CalculationHistoryModel historyEntry(const QString& screenName, QStringList inputs, const FormAreas& result,
                                              bool isHindi, const QDateTime& now);
};

}  // namespace zemlora

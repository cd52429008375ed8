/*
 * Gives triangle results their shared wording by passing the triangle label function to the
 * general result formatters. The screen rows and the stored results go through different
 * formatters, so their texts can differ.
 */
#include "core/calculators/triangle_text.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"

namespace zemlora {

QStringList TriangleText::resultRows(const FormAreas& result, bool isHindi) {
  return CalculationText::resultRows(result, isHindi, &AppText::triangleLabel);
}

CalculationHistoryModel TriangleText::historyEntry(const QString& screenName, QStringList inputs, const FormAreas& result,
                                                   bool isHindi, const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = screenName;
  // The inputs come in by value, so they can be moved into the entry instead of being copied
  // again.
  entry.inputs = std::move(inputs);
  entry.results = CalculationText::storedResults(result, isHindi, &AppText::triangleLabel);
  entry.timestamp = now;
  return entry;
}

}  // namespace zemlora

/*
 * Turns a form's areas and total into text: label-and-value rows for display, or a history entry
 * that also keeps the inputs, the total and the time.
 */
#include "models/triangle_text.h"

#include "core/app_text.h"
#include "models/calculation_text.h"

namespace zemlora {

QStringList TriangleText::resultRows(const FormAreas& result, bool isHindi) {
  QStringList rows;
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    rows.append(CalculationText::resultRow(AppText::triangleLabel(isHindi, static_cast<int>(i)), result.areas[i], isHindi));
  return rows;
}

// The areas go in first and the total last, so three areas give four result lines. The caller
// supplies the time, and the language flag affects the labels and the total line.
CalculationHistoryModel TriangleText::historyEntry(const QString& screenName, QStringList inputs, const FormAreas& result,
                                                   bool isHindi, const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = screenName;
  entry.inputs = std::move(inputs);
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    entry.results.append(CalculationText::storedResultLine(AppText::triangleLabel(isHindi, static_cast<int>(i)), result.areas[i]));
  entry.results.append(CalculationText::totalLine(result.total, isHindi));
  entry.timestamp = now;
  return entry;
}

}  // namespace zemlora

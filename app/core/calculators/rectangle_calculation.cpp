/*
 * Works out the area of each typed rectangle and their sum in square feet, and words inputs and
 * results for the screen, the history and the report. The history and the report share one builder
 * for the input lines, so a change to that wording reaches both.
 */
#include "core/calculators/rectangle_calculation.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

// Both sides are converted before multiplying, so feetPerUnit counts twice: 10 by 20 with
// feetPerUnit 3 is 30 × 60 = 1800 square feet.
FormAreas RectangleCalculation::calculate(const QList<Sides>& rectangles, double feetPerUnit) {
  FormAreas result;
  for (const Sides& sides : rectangles) {
    const double length = NumberText::parseOrZero(sides.length);
    const double width = NumberText::parseOrZero(sides.width);
    if (length > 0 && width > 0) {
      const double area = (length * feetPerUnit) * (width * feetPerUnit);
      result.areas.append(area);
      result.total += area;
    } else {
      // An incomplete rectangle still takes its place with 0. Without it, later areas would move
      // up and no longer match the rectangle at the same index.
      result.areas.append(0.0);
    }
  }
  return result;
}

QStringList RectangleCalculation::resultRows(const FormAreas& result, bool isHindi) {
  return CalculationText::resultRows(result, isHindi, &AppText::rectangleResult);
}

QStringList RectangleCalculation::inputLines(const QList<Sides>& rectangles, bool isHindi) {
  const QString length = isHindi ? QStringLiteral("लंबाई") : QStringLiteral("Length");
  const QString width = isHindi ? QStringLiteral("चौड़ाई") : QStringLiteral("Width");
  QStringList lines;
  for (qsizetype i = 0; i < rectangles.size(); ++i)
    lines.append(AppText::rectangleLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": ") + length +
                 QLatin1Char('=') + rectangles[i].length + QStringLiteral(", ") + width + QLatin1Char('=') +
                 rectangles[i].width);
  return lines;
}

CalculationHistoryModel RectangleCalculation::historyEntry(const QList<Sides>& rectangles, const FormAreas& result,
                                                           bool isHindi, const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = AppText::rectangle(isHindi);
  entry.inputs = inputLines(rectangles, isHindi);
  entry.results = CalculationText::storedResults(result, isHindi, &AppText::rectangleLabel);
  entry.timestamp = now;
  return entry;
}

// The total is taken as given and not recomputed, so lastTotal must come from these same
// rectangles.
ReportLines RectangleCalculation::report(const QList<Sides>& rectangles, double lastTotal, bool isHindi) {
  return CalculationText::report(inputLines(rectangles, isHindi), lastTotal);
}

}  // namespace zemlora

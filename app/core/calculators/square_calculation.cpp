/*
 * Works out the area of each typed square and their sum in square feet, and words both for the
 * screen, the history and the report. Labels are numbered by position, so the list of areas must
 * stay as long as the list of sides.
 */
#include "core/calculators/square_calculation.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

FormAreas SquareCalculation::calculate(const QStringList& sides, double feetPerUnit) {
  FormAreas result;
  for (const QString& text : sides) {
    const double side = NumberText::parseOrZero(text);
    if (side > 0) {
      // Converting before squaring applies the unit factor twice, as an area needs: a side of 4
      // with feetPerUnit 3 is 12 feet, so 144 square feet.
      const double feet = side * feetPerUnit;
      result.areas.append(feet * feet);
      result.total += feet * feet;
    } else {
      // A missing or non-positive side adds nothing to the total but keeps its slot, so the next
      // square does not take over its label.
      result.areas.append(0.0);
    }
  }
  return result;
}

QStringList SquareCalculation::resultRows(const FormAreas& result, bool isHindi) {
  return CalculationText::resultRows(result, isHindi, &AppText::squareLabel);
}

CalculationHistoryModel SquareCalculation::historyEntry(const QStringList& sides, const FormAreas& result, bool isHindi,
                                                        const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = AppText::square(isHindi);
  for (qsizetype i = 0; i < sides.size(); ++i)
    entry.inputs.append(AppText::squareLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": ") +
                        AppText::side(isHindi) + QStringLiteral(" = ") + sides[i]);
  // The value twice: first with the on-screen unit word, then with "sq.ft".
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    entry.results.append(CalculationText::resultRow(AppText::squareLabel(isHindi, static_cast<int>(i)), result.areas[i], isHindi) +
                         QStringLiteral(" / ") + CalculationText::reportTotal(result.areas[i]));
  entry.results.append(CalculationText::totalLine(result.total, isHindi));
  entry.timestamp = now;
  return entry;
}

ReportLines SquareCalculation::report(const QStringList& sides, double lastTotal, bool isHindi) {
  QStringList lines;
  for (qsizetype i = 0; i < sides.size(); ++i)
    lines.append(AppText::squareLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": ") + AppText::side(isHindi) +
                 QLatin1Char('=') + sides[i]);
  return CalculationText::report(lines, lastTotal);
}

}  // namespace zemlora

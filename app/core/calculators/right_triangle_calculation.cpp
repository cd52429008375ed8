/*
 * Works out right-triangle areas in square feet from typed bases and heights, and words them for
 * the screen, the history and the report. Only the input lines are built here; result rows and the
 * history entry are handed to the text helper for triangles.
 */
#include "core/calculators/right_triangle_calculation.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/calculators/triangle_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

FormAreas RightTriangleCalculation::calculate(const QList<Sides>& triangles, double feetPerUnit) {
  FormAreas result;
  for (const Sides& sides : triangles) {
    const double base = NumberText::parseOrZero(sides.base);
    const double height = NumberText::parseOrZero(sides.height);
    if (base > 0 && height > 0) {
      const double area = (base * feetPerUnit) * 0.5 * (height * feetPerUnit);
      result.areas.append(area);
      result.total += area;
    } else {
      // The 0 holds the place of an incomplete triangle, so areas stay in step with the list of
      // triangles by index.
      result.areas.append(0.0);
    }
  }
  return result;
}

QStringList RightTriangleCalculation::resultRows(const FormAreas& result, bool isHindi) {
  return TriangleText::resultRows(result, isHindi);
}

QStringList RightTriangleCalculation::inputLines(const QList<Sides>& triangles, bool isHindi) {
  QStringList lines;
  for (qsizetype i = 0; i < triangles.size(); ++i)
    lines.append(AppText::triangleLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": ") + AppText::base(isHindi) +
                 QLatin1Char('=') + triangles[i].base + QStringLiteral(", ") + AppText::height(isHindi) +
                 QLatin1Char('=') + triangles[i].height);
  return lines;
}

CalculationHistoryModel RightTriangleCalculation::historyEntry(const QList<Sides>& triangles, const FormAreas& result,
                                                               bool isHindi, const QDateTime& now) {
  return TriangleText::historyEntry(AppText::rightTriangle(isHindi), inputLines(triangles, isHindi), result, isHindi, now);
}

// Prints lastTotal beside the current inputs without comparing them; the caller keeps the two
// matched.
ReportLines RightTriangleCalculation::report(const QList<Sides>& triangles, double lastTotal, bool isHindi) {
  return CalculationText::report(inputLines(triangles, isHindi), lastTotal);
}

}  // namespace zemlora

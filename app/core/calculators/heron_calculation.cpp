/*
 * Computes triangle areas from three typed sides and words them for the screen, the history and
 * the report with shared text helpers. calculate comes first, as resultRows and historyEntry need
 * its result, with the triangles still in the same order. The lines repeat the sides as typed and
 * name no length unit.
 */
#include "core/calculators/heron_calculation.h"

#include <cmath>

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/calculators/triangle_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

FormAreas HeronCalculation::calculate(const QList<Sides>& triangles, double feetPerUnit) {
  FormAreas result;
  for (const Sides& sides : triangles) {
    double a = NumberText::parseOrZero(sides.a);
    double b = NumberText::parseOrZero(sides.b);
    double c = NumberText::parseOrZero(sides.c);
    // Tested before scaling, and as a negation so that NaN is refused too. The 0 holds the
    // triangle's place, so later areas keep their labels.
    if (!(a > 0 && b > 0 && c > 0)) {
      result.areas.append(0.0);
      continue;
    }
    a *= feetPerUnit;
    b *= feetPerUnit;
    c *= feetPerUnit;
    const double s = (a + b + c) / 2;
    // With sides 3, 4, 5 and 3 feet per unit, the lengths are 9, 12, 15, s is 18 and p is 9 * 18 *
    // 6 * 3 = 2916, giving 54 square feet. A flat triangle such as 1, 2, 3 makes p zero.
    const double p = (s - a) * s * (s - b) * (s - c);
    const double area = p > 0 ? std::sqrt(p) : 0.0;
    result.areas.append(area);
    result.total += area;
  }
  return result;
}

QStringList HeronCalculation::resultRows(const FormAreas& result, bool isHindi) {
  return TriangleText::resultRows(result, isHindi);
}

QStringList HeronCalculation::inputLines(const QList<Sides>& triangles, bool isHindi) {
  QStringList lines;
  for (qsizetype i = 0; i < triangles.size(); ++i)
    lines.append(AppText::triangleLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": A=") + triangles[i].a +
                 QStringLiteral(", B=") + triangles[i].b + QStringLiteral(", C=") + triangles[i].c);
  return lines;
}

CalculationHistoryModel HeronCalculation::historyEntry(const QList<Sides>& triangles, const FormAreas& result,
                                                       bool isHindi, const QDateTime& now) {
  return TriangleText::historyEntry(AppText::heron(isHindi), inputLines(triangles, isHindi), result, isHindi, now);
}

ReportLines HeronCalculation::report(const QList<Sides>& triangles, double lastTotal, bool isHindi) {
  return CalculationText::report(inputLines(triangles, isHindi), lastTotal);
}

}  // namespace zemlora

/*
 * Formats areas for the screen, the history and the report. Screen rows take their unit word from
 * the language, while stored and report lines fix it as "sq.ft". All of them go through
 * squareFeet, so one area reads the same everywhere. The list builders get each label from a
 * function called with the language and a zero-based index.
 */
#include "core/calculators/calculation_text.h"

#include "core/app/app_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

// The leading blank is part of the suffix, so callers append it without a test: "12" becomes "12
// Gaj", and stays "12" in feet.
QString CalculationText::lengthUnitSuffix(const QString& lengthUnit) {
  if (lengthUnit.isEmpty() || lengthUnit == QLatin1String("ft")) return {};
  return QLatin1Char(' ') + lengthUnit;
}

QString CalculationText::squareFeet(double sqft) { return NumberText::fixed(sqft, 2); }

QString CalculationText::sqftWord(Language language) {
  return AppText::squareFeetWord(language);
}

QString CalculationText::resultRow(const QString& label, double sqft, Language language) {
  return label + QStringLiteral(": ") + squareFeet(sqft) + QLatin1Char(' ') + sqftWord(language);
}

QString CalculationText::storedResultLine(const QString& label, double sqft) {
  return label + QStringLiteral(": ") + squareFeet(sqft) + QStringLiteral(" sq.ft");
}

QString CalculationText::totalLine(double total, Language language) {
  return storedResultLine(AppText::totalArea(language), total);
}

QString CalculationText::reportTotal(double total) { return squareFeet(total) + QStringLiteral(" sq.ft"); }

QStringList CalculationText::resultRows(const FormAreas& result, Language language, FigureLabel label) {
  QStringList rows;
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    rows.append(resultRow(label(language, static_cast<int>(i)), result.areas[i], language));
  return rows;
}

QStringList CalculationText::storedResults(const FormAreas& result, Language language, FigureLabel label) {
  QStringList lines;
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    lines.append(storedResultLine(label(language, static_cast<int>(i)), result.areas[i]));
  // The total is added even when there are no figures, so the list is one longer than the areas:
  // two figures give three lines.
  lines.append(totalLine(result.total, language));
  return lines;
}

ReportLines CalculationText::report(QStringList lines, double total) {
  ReportLines report;
  report.calculationLines = std::move(lines);
  report.totalArea = reportTotal(total);
  report.rakba = report.totalArea;
  return report;
}

}  // namespace zemlora

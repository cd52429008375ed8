#include "core/calculators/calculation_text.h"

#include "core/app/app_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

QString CalculationText::squareFeet(double sqft) { return NumberText::fixed(sqft, 2); }

QString CalculationText::sqftWord(bool isHindi) {
  return isHindi ? QStringLiteral("वर्ग फुट") : QStringLiteral("sq.ft");
}

QString CalculationText::resultRow(const QString& label, double sqft, bool isHindi) {
  return label + QStringLiteral(": ") + squareFeet(sqft) + QLatin1Char(' ') + sqftWord(isHindi);
}

QString CalculationText::storedResultLine(const QString& label, double sqft) {
  return label + QStringLiteral(": ") + squareFeet(sqft) + QStringLiteral(" sq.ft");
}

QString CalculationText::totalLine(double total, bool isHindi) {
  return storedResultLine(AppText::totalArea(isHindi), total);
}

QString CalculationText::reportTotal(double total) { return squareFeet(total) + QStringLiteral(" sq.ft"); }

QStringList CalculationText::resultRows(const FormAreas& result, bool isHindi, FigureLabel label) {
  QStringList rows;
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    rows.append(resultRow(label(isHindi, static_cast<int>(i)), result.areas[i], isHindi));
  return rows;
}

QStringList CalculationText::storedResults(const FormAreas& result, bool isHindi, FigureLabel label) {
  QStringList lines;
  for (qsizetype i = 0; i < result.areas.size(); ++i)
    lines.append(storedResultLine(label(isHindi, static_cast<int>(i)), result.areas[i]));
  lines.append(totalLine(result.total, isHindi));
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

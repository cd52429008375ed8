/*
 * Turns four typed plot sides into an averaged length, an averaged breadth and an area, then words
 * them for the screen, the history and the land report. The numbers are worked out once, in feet,
 * and the text builders only format the Result they are given. Nothing is kept between calls, so
 * the caller must hand the builders sides and a Result that belong together; none of them
 * recomputes or checks this.
 */
#include "core/calculators/parallel_plot_calculation.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

// Converts each side to feet before averaging, so the Result is in feet whatever unit was typed.
// Sides of 10, 20, 5 and 15 with feetPerUnit 3 become 30, 60, 15 and 45 feet: length 45, breadth
// 30, area 1350.
std::optional<ParallelPlotCalculation::Result> ParallelPlotCalculation::calculate(const Sides& sides,
                                                                                  double feetPerUnit) {
  double east = NumberText::parseOrZero(sides.east);
  double west = NumberText::parseOrZero(sides.west);
  double north = NumberText::parseOrZero(sides.north);
  double south = NumberText::parseOrZero(sides.south);
  // Tests the typed values only; feetPerUnit is used as given, so it must be positive for the
  // Result to be positive too.
  if (east <= 0 || west <= 0 || north <= 0 || south <= 0) return std::nullopt;
  east *= feetPerUnit;
  west *= feetPerUnit;
  north *= feetPerUnit;
  south *= feetPerUnit;
  Result result;
  result.length = (east + west) / 2;
  result.breadth = (north + south) / 2;
  result.area = result.length * result.breadth;
  return result;
}

QStringList ParallelPlotCalculation::resultRows(const Result& result, Language language) {
  // The screen rows use the language's own word for feet, while the history and the report write a
  // fixed "ft".
  const QString feet = QLatin1Char(' ') + AppText::feetWord(language);
  QStringList rows;
  rows.append(AppText::avgLength(language) + QStringLiteral(": ") + NumberText::fixed(result.length, 2) + feet);
  rows.append(AppText::avgBreadth(language) + QStringLiteral(": ") + NumberText::fixed(result.breadth, 2) + feet);
  rows.append(CalculationText::resultRow(AppText::totalArea(language), result.area, language));
  return rows;
}

CalculationHistoryModel ParallelPlotCalculation::historyEntry(const Sides& sides, const Result& result,
                                                              const QString& lengthUnit, Language language,
                                                              const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = AppText::parallelPlotTitle(language);
  const QString separator = QStringLiteral(": ");
  // Sides typed in another unit than feet say which, as the hint and the report do.
  const QString unit = CalculationText::lengthUnitSuffix(lengthUnit);
  // The sides go in as typed, not as parsed numbers, so the entry shows what the user entered.
  entry.inputs.append(AppText::east(language) + separator + sides.east + unit);
  entry.inputs.append(AppText::west(language) + separator + sides.west + unit);
  entry.inputs.append(AppText::north(language) + separator + sides.north + unit);
  entry.inputs.append(AppText::south(language) + separator + sides.south + unit);
  entry.results.append(AppText::avgLength(language) + separator + NumberText::fixed(result.length, 2) + QStringLiteral(" ft"));
  entry.results.append(AppText::avgBreadth(language) + separator + NumberText::fixed(result.breadth, 2) + QStringLiteral(" ft"));
  entry.results.append(CalculationText::totalLine(result.area, language));
  entry.timestamp = now;
  return entry;
}

ReportLines ParallelPlotCalculation::report(const Sides& sides, const QString& lengthUnit, const Result& last,
                                            Language language) {
  // Unlike the history suffix, this names the unit even when it is feet: a side typed as 10 reads
  // "= 10 ft".
  const QString unit = QLatin1Char(' ') + lengthUnit;
  const QString equals = QStringLiteral(" = ");
  QStringList lines;
  lines.append(AppText::eastInReport(language) + equals + sides.east + unit);
  lines.append(AppText::west(language) + equals + sides.west + unit);
  lines.append(AppText::north(language) + equals + sides.north + unit);
  lines.append(AppText::south(language) + equals + sides.south + unit);
  lines.append(AppText::avgLength(language) + equals +
               NumberText::fixed(last.length, 2) + QStringLiteral(" ft"));
  lines.append(AppText::avgBreadth(language) + equals +
               NumberText::fixed(last.breadth, 2) + QStringLiteral(" ft"));
  return CalculationText::report(lines, last.area);
}

}  // namespace zemlora

#include "core/calculators/parallel_plot_calculation.h"

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

std::optional<ParallelPlotCalculation::Result> ParallelPlotCalculation::calculate(const Sides& sides,
                                                                                  double feetPerUnit) {
  double east = NumberText::parseOrZero(sides.east);
  double west = NumberText::parseOrZero(sides.west);
  double north = NumberText::parseOrZero(sides.north);
  double south = NumberText::parseOrZero(sides.south);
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

QStringList ParallelPlotCalculation::resultRows(const Result& result, bool isHindi) {
  const QString feet = isHindi ? QStringLiteral(" फुट") : QStringLiteral(" ft");
  QStringList rows;
  rows.append(AppText::avgLength(isHindi) + QStringLiteral(": ") + NumberText::fixed(result.length, 2) + feet);
  rows.append(AppText::avgBreadth(isHindi) + QStringLiteral(": ") + NumberText::fixed(result.breadth, 2) + feet);
  rows.append(CalculationText::resultRow(AppText::totalArea(isHindi), result.area, isHindi));
  return rows;
}

CalculationHistoryModel ParallelPlotCalculation::historyEntry(const Sides& sides, const Result& result, bool isHindi,
                                                              const QDateTime& now) {
  CalculationHistoryModel entry;
  entry.screenName = AppText::parallelPlotTitle(isHindi);
  const QString separator = QStringLiteral(": ");
  entry.inputs.append((isHindi ? QStringLiteral("पूर्व") : QStringLiteral("East")) + separator + sides.east);
  entry.inputs.append((isHindi ? QStringLiteral("पश्चिम") : QStringLiteral("West")) + separator + sides.west);
  entry.inputs.append((isHindi ? QStringLiteral("उत्तर") : QStringLiteral("North")) + separator + sides.north);
  entry.inputs.append((isHindi ? QStringLiteral("दक्षिण") : QStringLiteral("South")) + separator + sides.south);
  entry.results.append(AppText::avgLength(isHindi) + separator + NumberText::fixed(result.length, 2) + QStringLiteral(" ft"));
  entry.results.append(AppText::avgBreadth(isHindi) + separator + NumberText::fixed(result.breadth, 2) + QStringLiteral(" ft"));
  entry.results.append(CalculationText::totalLine(result.area, isHindi));
  entry.timestamp = now;
  return entry;
}

ReportLines ParallelPlotCalculation::report(const Sides& sides, const QString& lengthUnit, const Result& last,
                                            bool isHindi) {
  const QString unit = QLatin1Char(' ') + lengthUnit;
  QStringList lines;
  lines.append((isHindi ? QStringLiteral("पूरब = ") : QStringLiteral("East = ")) + sides.east + unit);
  lines.append((isHindi ? QStringLiteral("पश्चिम = ") : QStringLiteral("West = ")) + sides.west + unit);
  lines.append((isHindi ? QStringLiteral("उत्तर = ") : QStringLiteral("North = ")) + sides.north + unit);
  lines.append((isHindi ? QStringLiteral("दक्षिण = ") : QStringLiteral("South = ")) + sides.south + unit);
  lines.append((isHindi ? QStringLiteral("औसत लंबाई = ") : QStringLiteral("Average Length = ")) +
               NumberText::fixed(last.length, 2) + QStringLiteral(" ft"));
  lines.append((isHindi ? QStringLiteral("औसत चौड़ाई = ") : QStringLiteral("Average Breadth = ")) +
               NumberText::fixed(last.breadth, 2) + QStringLiteral(" ft"));
  return CalculationText::report(lines, last.area);
}

}  // namespace zemlora

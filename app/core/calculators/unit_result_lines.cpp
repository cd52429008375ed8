/*
 * Builds the local-unit texts for a set of areas in square feet: one line splitting the total over
 * the split units, then a block for each listed unit. Every conversion is asked of the converter;
 * only the formatting happens here.
 */
#include "core/calculators/unit_result_lines.h"

#include <cmath>

#include "core/app/app_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

UnitResultLines UnitResultLines::build(const LocalUnitConverter& converter, const QList<double>& areas, double total,
                                       Language language) {
  UnitResultLines lines;
  const QStringList splitNames = converter.splitUnitNames();
  // An area too large to hold (Infinity) has no whole counts to split into.
  if (!splitNames.isEmpty() && std::isfinite(total)) {
    lines.splitHeading = splitNames.join(QStringLiteral(" - "));
    const QList<double> counts = converter.splitCounts(total);
    QStringList parts;
    // Stops at the shorter list, so a count without a name, or a name without a count, is not read
    // out of range. Only the final count gets decimals.
    for (qsizetype i = 0; i < counts.size() && i < splitNames.size(); ++i) {
      const bool last = i == counts.size() - 1;
      parts.append(NumberText::fixed(counts[i], last ? 3 : 0) + QLatin1Char(' ') + splitNames[i]);
    }
    lines.splitLine = parts.join(QStringLiteral("  "));
  }

  for (int u = 0; u < converter.listedUnitCount(); ++u) {
    UnitBlock block;
    block.heading = converter.listedUnitName(u);
    const QString suffix = QLatin1Char(' ') + block.heading;
    for (qsizetype i = 0; i < areas.size(); ++i)
      block.rows.append(AppText::squareLabel(language, static_cast<int>(i)) + QStringLiteral(": ") +
                        NumberText::fixed(converter.toListedUnit(u, areas[i]), 3) + suffix);
    // Converts the exact total rather than adding up the rounded rows, so it can differ from their
    // sum in the last decimal.
    block.totalLine = AppText::totalArea(language) + QStringLiteral(": ") +
                      NumberText::fixed(converter.toListedUnit(u, total), 3) + suffix;
    lines.units.append(block);
  }
  return lines;
}

}  // namespace zemlora

/*
 * Turns piece areas in square feet into display entries, one per area in the same order. Letter
 * and palette index come from the position alone, so a piece too small to list does not shift the
 * ones after it.
 */
#include "core/partition/piece_area_list.h"

#include <cmath>

#include "core/calculators/local_unit_converter.h"
#include "core/numbers/number_text.h"

namespace zemlora {

QChar PieceAreaList::letter(int index) { return QChar(char16_t(65 + index)); }

QList<PieceAreaList::Entry> PieceAreaList::build(const QList<double>& areas, const LocalUnitConverter* converter) {
  QList<Entry> entries;
  entries.reserve(areas.size());
  const QStringList splitNames = converter ? converter->splitUnitNames() : QStringList();
  for (qsizetype i = 0; i < areas.size(); ++i) {
    Entry entry;
    entry.letter = letter(int(i));
    // Colours repeat after eight pieces: index 7 gives 7, index 8 gives 0 again.
    entry.paletteIndex = int(i % kPaletteSize);
    const double sqft = areas[i];
    // A NaN area compares false and stays hidden; an infinite one passes, hence the separate
    // finiteness test before the split counts.
    entry.shown = sqft > kShownAbove;
    if (entry.shown) {
      entry.text = QStringLiteral("Plot ") + entry.letter + QStringLiteral(" : ") + NumberText::fixed(sqft, 2) +
                   QStringLiteral(" sq.ft");
      if (converter) {
        for (int u = 0; u < converter->listedUnitCount(); ++u)
          entry.unitTexts.append(NumberText::fixed(converter->toListedUnit(u, sqft), 3) + QLatin1Char(' ') +
                                 converter->listedUnitName(u));
        if (!splitNames.isEmpty() && std::isfinite(sqft)) {
          const QList<double> counts = converter->splitCounts(sqft);
          // Only the last count keeps decimals: counts 2, 5 and 1.25 are written as 2, 5 and
          // 1.250, each followed by its unit name.
          QStringList parts;
          for (qsizetype k = 0; k < counts.size() && k < splitNames.size(); ++k)
            parts.append(NumberText::fixed(counts[k], k == counts.size() - 1 ? 3 : 0) + QLatin1Char(' ') +
                         splitNames[k]);
          entry.unitTexts.append(parts.join(QStringLiteral("  ")));
        }
      }
    }
    entries.append(entry);
  }
  return entries;
}

}  // namespace zemlora

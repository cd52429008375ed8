/*
 * Turns a partition result into the finished text lines of a history card. forEntry() parses the
 * JSON stored in an entry and hands the result to build(), which runs conforms() over it before it
 * fills in any line. A refusal at either stage comes back as nullopt, so no partly filled card
 * gets out. The areas stay in square feet, and biharUnits() derives the local units from them for
 * the plots and for the total.
 */
#include "core/partition/batwara_card_content.h"

#include <cmath>

#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

bool fail(QString* why, const QString& reason) {
  if (why) *why = reason;
  return false;
}

// Everything the card shows is there, so a departing record never shows half a card.
bool conforms(const BatwaraResult& result, QString* why) {
  // build() dereferences these optionals without looking again, so a field it starts to use has to
  // be checked here too. Empty texts and empty lists pass; only absent values are refused.
  for (const BatwaraResult::Plot& plot : result.plots)
    if (!plot.name || !plot.area) return fail(why, QStringLiteral("a plot lacks a text \"name\" or a numeric \"area\""));
  for (const BatwaraResult::Side& side : result.mainSides)
    if (!side.segments) return fail(why, QStringLiteral("a side lacks its \"segments\" list"));
  for (const BatwaraResult::InternalLine& line : result.internalLines)
    if (!line.name || !line.length)
      return fail(why, QStringLiteral("an internal line lacks a text \"name\" or a numeric \"length\""));
  return true;
}

}  // namespace

QString BatwaraCardContent::title() { return QStringLiteral("📜 Batwara"); }
QString BatwaraCardContent::biharHeading() { return QStringLiteral("📏 Bihar Land Units"); }
QString BatwaraCardContent::sidesHeading() { return QStringLiteral("Side Lengths:"); }
QString BatwaraCardContent::internalHeading() { return QStringLiteral("Internal Lines:"); }

QString BatwaraCardContent::biharUnits(double sqft) {
  const double kattha = std::trunc(sqft / 1901);
  // For 2000 sq ft: 1 Kattha, rest 99, 99 / 95.05 gives 1.04 Dhur, and 2000 / 435.329 gives 4.594
  // Decimal. A rest just under 1901 rounds to "20.00 Dhur" while the Kattha count stays as it is.
  double rest = std::fmod(sqft, 1901.0);
  if (rest < 0) rest += 1901;
  return NumberText::fixed(kattha, 0) + QStringLiteral(" Kattha, ") + NumberText::fixed(rest / 95.05, 2) +
         QStringLiteral(" Dhur (") + NumberText::fixed(sqft / 435.329, 3) + QStringLiteral(" Decimal)");
}

std::optional<BatwaraCardContent> BatwaraCardContent::forEntry(const CalculationHistoryModel& entry, QString* why) {
  if (!entry.isPartitionEntry()) {
    if (why) *why = QStringLiteral("not a partition entry");
    return std::nullopt;
  }
  const auto result = BatwaraResult::fromJson(*entry.batwaraRaw, why);
  if (!result) return std::nullopt;
  return build(*result, why);
}

std::optional<BatwaraCardContent> BatwaraCardContent::build(const BatwaraResult& result, QString* why) {
  if (!conforms(result, why)) return std::nullopt;
  BatwaraCardContent card;
  card.result = result;
  card.totalLine = QStringLiteral("Total Area: ") + NumberText::fixed(result.totalArea.value(), 2) + QStringLiteral(" sq.ft");
  for (const BatwaraResult::Plot& plot : result.plots) {
    const QString& name = *plot.name;
    const double area = plot.area->value();
    card.plotLines.append(QStringLiteral("Plot ") + name + QStringLiteral(" → Area: ") + NumberText::shortest(area) +
                          QStringLiteral(" sq.ft"));
    card.biharPlotLines.append(QStringLiteral("Plot ") + name + QStringLiteral(" → ") + biharUnits(area));
  }
  card.biharTotalLine = QStringLiteral("Total (Bihar): ") + biharUnits(result.totalArea.value());
  // Counts on across the sides, since a side starts at the corner where the one before ended: two
  // segments on the first side take corners 0-1 and 1-2, and the next side goes on with 2-3. It
  // does not wrap back to 0 for the last segment.
  int segment = 0;
  for (const BatwaraResult::Side& side : result.mainSides) {
    for (const StoredNumber& length : *side.segments) {
      card.sideLines.append(BatwaraResult::cornerLabel(segment) + BatwaraResult::cornerLabel(segment + 1) +
                            QStringLiteral(" = ") + length.text() + QStringLiteral(" ft"));
      ++segment;
    }
  }
  for (const BatwaraResult::InternalLine& line : result.internalLines)
    card.internalLineLines.append(*line.name + QStringLiteral(" = ") + line.length->text() +
                                  QStringLiteral(" ft"));
  return card;
}

}  // namespace zemlora

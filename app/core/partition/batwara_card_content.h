#pragma once

#include <optional>

#include <QStringList>

#include "core/partition/batwara_result.h"
#include "core/history/calculation_history_model.h"

namespace zemlora {

// The texts of the history's partition card (English only) with the result its diagram draws.
// Built only from a result of the expected form; otherwise the history shows the entry's
// ordinary card.
struct BatwaraCardContent {
  BatwaraResult result;
  QString totalLine;              // "Total Area: 3802.00 sq.ft"
  QStringList plotLines;          // "Plot A → Area: 1901.0 sq.ft"
  QStringList biharPlotLines;     // "Plot A → 1 Kattha, 0.00 Dhur (4.367 Decimal)"
  QString biharTotalLine;         // "Total (Bihar): 2 Kattha, 0.00 Dhur (8.734 Decimal)"
  QStringList sideLines;          // "ab = 40 ft"
  QStringList internalLineLines;  // "L1 = 20.5 ft"

  static QString title();            // "📜 Batwara"
  static QString biharHeading();     // "📏 Bihar Land Units"
  static QString sidesHeading();     // "Side Lengths:"
  static QString internalHeading();  // "Internal Lines:"

  // The card of a history entry: nullopt when it is no partition entry or its stored result
  // departs from the expected form (*why says how).
  static std::optional<BatwaraCardContent> forEntry(const CalculationHistoryModel& entry, QString* why = nullptr);
  static std::optional<BatwaraCardContent> build(const BatwaraResult& result, QString* why = nullptr);

  // "2 Kattha, 0.00 Dhur (8.734 Decimal)": whole Kattha of 1901 sq ft, the rest in Dhur of
  // 95.05 sq ft (not carried into Kattha), and the whole area in Decimal of 435.329 sq ft.
  static QString biharUnits(double sqft);
};

}  // namespace zemlora

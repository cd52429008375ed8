#pragma once

#include <QList>
#include <QStringList>

#include "core/app/language.h"
#include "core/calculators/local_unit_converter.h"

namespace zemlora {

// The texts of a calculator's local-unit results: the total split over connected units (when
// split display is on and the total is finite) and, unit by unit, every area and the total, three
// decimals throughout.
struct UnitResultLines {
  struct UnitBlock {
    QString heading;    // the unit's name
    QStringList rows;   // "Square 1: 0.028 Bigha", one per area
    QString totalLine;  // "Total Area: 0.028 Bigha"
  };

  QString splitHeading;  // "Bigha - Kattha - Dhur"; empty with no split display or total
  QString splitLine;     // "5 Bigha  2 Kattha  3.250 Dhur"
  QList<UnitBlock> units;

  bool hasSplit() const { return !splitHeading.isEmpty(); }

  static UnitResultLines build(const LocalUnitConverter& converter, const QList<double>& areas, double total,
                               Language language);
};

}  // namespace zemlora

#pragma once

#include <QStringList>

namespace zemlora {

// What a calculator hands to the simple land report: its input lines and the total, written with
// two decimals and " sq.ft", as both the total and the rakba.
struct ReportLines {
  QStringList calculationLines;
  QString totalArea;
  QString rakba;
};

}  // namespace zemlora

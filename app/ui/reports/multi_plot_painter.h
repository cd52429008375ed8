#pragma once

#include <QSizeF>

#include "core/reports/advance_report_state.h"

class QPainter;

namespace zemlora {

// Draws the advance report's plots into the plot area: all with one fit, each filled with its chosen
// colour at half opacity, outlined in black, and with red lettered corners once its details are made.
// Later plots lie over earlier ones.
class MultiPlotPainter {
public:
  explicit MultiPlotPainter(const AdvanceReportState& state) : _state(state) {}

  void paint(QPainter& painter, QSizeF area) const;

private:
  const AdvanceReportState& _state;
};

}  // namespace zemlora

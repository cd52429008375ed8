/*
 * Maps the plots with one shared PlotFit, then fills, outlines and letters them one by one in list
 * order. The painter's state is saved first and restored at the end, so the caller's pen, brush
 * and font survive.
 */
#include "ui/reports/multi_plot_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "core/reports/plot_details.h"
#include "core/reports/plot_fit.h"
#include "ui/kit/theme.h"

namespace zemlora {

void MultiPlotPainter::paint(QPainter& painter, QSizeF area) const {
  const QList<PlotFit::Plot>& plots = _state.plots();
  if (plots.isEmpty()) return;
  const PlotFit fit(plots, area);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont letterFont = painter.font();
  letterFont.setPixelSize(12);
  letterFont.setBold(true);
  for (int i = 0; i < plots.size(); ++i) {
    const PlotFit::Plot points = fit.map(plots[i]);
    // first() below needs at least one point.
    if (points.isEmpty()) continue;
    QPainterPath path(points.first());
    for (qsizetype k = 1; k < points.size(); ++k) path.lineTo(points[k]);
    path.closeSubpath();
    if (const auto colour = _state.plotColors().find(i); colour != _state.plotColors().end()) {
      QColor fill = QColor::fromRgba(colour->second);
      // Replaces whatever alpha the stored colour has.
      fill.setAlphaF(0.5);
      painter.fillPath(path, fill);
    }
    painter.strokePath(path, QPen(Theme::color(Theme::Role::PlotOutline), 3));
    if (!_state.plotsWithDetails().contains(i)) continue;
    const QColor mark = Theme::color(Theme::Role::PlotMark);
    painter.setFont(letterFont);
    const QFontMetricsF metrics(letterFont);
    for (qsizetype k = 0; k < points.size(); ++k) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(mark);
      painter.drawEllipse(points[k], 3, 3);
      painter.setPen(mark);
      // The letter's box has its top-left corner 5 right of and 10 above the corner.
      const QPointF topLeft = points[k] + QPointF(5, -10);
      // drawText() takes a baseline position, so the ascent is added to the box's top: for a
      // corner at (100, 50) and an ascent of 11, the box starts at (105, 40) and the baseline is
      // at y = 51.
      painter.drawText(topLeft + QPointF(0, metrics.ascent()), QString(PlotDetails::vertexLetter(int(k))));
    }
  }
  painter.restore();
}

}  // namespace zemlora

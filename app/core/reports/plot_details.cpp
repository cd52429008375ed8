/*
 * Turns a plot's corner points into its measurement text and gives that text its starting place.
 * Sides are named by the letters of their two corners, and the scale decides between feet and
 * plain plot units.
 */
#include "core/reports/plot_details.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/geometry_utils.h"
#include "core/numbers/number_text.h"
#include "core/reports/report_text_limits.h"

namespace zemlora::PlotDetails {

QChar vertexLetter(int k) { return QChar(u'a' + k % 26); }

QString feetAndInches(double feet) {
  double whole = std::floor(feet);
  double inches = std::round((feet - whole) * 12);  // halves away from zero
  // Rounding can reach a full foot: 7.98 leaves 0.98 × 12 = 11.76, which rounds to 12 and is
  // carried to give 8'0".
  if (inches >= 12) {
    whole += 1;
    inches = 0;
  }
  return QStringLiteral("%1'%2\"").arg(qint64(whole)).arg(qint64(inches));
}

QString text(const QList<QPointF>& plot, std::optional<double> scaleFactor) {
  const int n = static_cast<int>(plot.size());
  if (n < 3) return {};
  QStringList lines;
  for (int i = 0; i < n; ++i) {
    // Wraps round, so the last side closes the polygon: a triangle ends with "ca".
    const int j = (i + 1) % n;
    const double d = GeometryUtils::distance(plot[i], plot[j]);
    const QString name = QString(vertexLetter(i)) + vertexLetter(j) + QStringLiteral(" = ");
    lines << name + (scaleFactor ? feetAndInches(d * *scaleFactor) : NumberText::fixed(d, 2) + QStringLiteral(" units"));
  }
  if (scaleFactor) {
    // Area grows with the square of the scale: 100 square units at 2 feet per unit are 400 square
    // feet.
    const double area = GeometryUtils::calculatePolygonArea(plot) * *scaleFactor * *scaleFactor;
    lines << QStringLiteral("Area = ") + NumberText::fixed(area, 2) + QStringLiteral(" Sq.ft");
  } else {
    lines << QStringLiteral("Area = not known (no scale)");
  }
  return lines.join(QLatin1Char('\n'));
}

QPointF position(int index) {
  // Plot 0 starts at 220 and plot 1 at 240 on both axes, before clamping.
  const double step = 220 + 20.0 * index;
  return ReportTextLimits::clampPosition(QPointF(step, step));
}

}  // namespace zemlora::PlotDetails

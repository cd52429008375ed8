#include "core/partition/partition_canvas_layout.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/plane.h"

namespace zemlora {

QList<QLineF> PartitionCanvasLayout::dashes(const QPointF& a, const QPointF& b) {
  QList<QLineF> out;
  const double length = geometry::distance(a, b);
  if (!(length > 0) || !std::isfinite(length)) return out;
  const QPointF unit = (b - a) / length;
  // A line longer than the canvas could ever show would make dashes without end.
  constexpr int kMaxDashes = 10000;
  for (double k = 0; k < length && out.size() < kMaxDashes; k += 2 * kDash)
    out.append(QLineF(a + unit * k, a + unit * std::min(k + kDash, length)));
  return out;
}

QPointF PartitionCanvasLayout::nameOffset(const QPointF& point, const QList<QLineF>& lines) {
  for (const QLineF& line : lines) {
    // Most lines are far off: their box, grown by the reach, does not hold the point.
    if (point.x() <= std::min(line.x1(), line.x2()) - kNameNearLine ||
        point.x() >= std::max(line.x1(), line.x2()) + kNameNearLine ||
        point.y() <= std::min(line.y1(), line.y2()) - kNameNearLine ||
        point.y() >= std::max(line.y1(), line.y2()) + kNameNearLine)
      continue;
    if (geometry::distanceToSegment(point, line.p1(), line.p2()) >= kNameNearLine) continue;
    const double length = line.length();
    if (!(length > 0)) return kNameOffset;
    return QPointF(-line.dy() / length * kNameOffLine, line.dx() / length * kNameOffLine);
  }
  return kNameOffset;
}

}  // namespace zemlora

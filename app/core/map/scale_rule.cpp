/*
 * Turns a typed distance and two placed points into feet per pixel, and refuses whatever cannot
 * give a finite, positive scale.
 */
#include "core/map/scale_rule.h"

#include <cmath>

#include "core/geometry/plane.h"
#include "core/numbers/number_text.h"

namespace zemlora::ScaleRule {

QString initialText(std::optional<double> distance) {
  if (!distance || !std::isfinite(*distance)) return {};
  return NumberText::shortest(*distance);
}

std::optional<double> parseDistance(const QString& text) {
  double value = 0;
  // Written as a negated comparison, as in the checks below, so that NaN would fail too.
  if (!NumberText::tryParse(text, &value) || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<QString> pointsRefusal(const std::optional<QPointF>& a, const std::optional<QPointF>& b) {
  if (!a || !b) return QStringLiteral("Place both scale points first");
  if (!geometry::isFinite(*a) || !geometry::isFinite(*b)) return QStringLiteral("Place both scale points again");
  if (!(geometry::distance(*a, *b) > 0))
    return QStringLiteral("The two scale points are at the same place; move B away from A");
  return std::nullopt;
}

std::optional<double> scaleFactor(const QPointF& a, const QPointF& b, double distance, double feetPerUnit) {
  // A returned message of any kind means the points are unusable; past this line their distance is
  // above zero and can divide.
  if (pointsRefusal(a, b)) return std::nullopt;
  if (!std::isfinite(distance) || !(distance > 0) || !std::isfinite(feetPerUnit) || !(feetPerUnit > 0))
    return std::nullopt;
  // 50 feet across 200 pixels gives 0.25 feet per pixel. Valid inputs can still overflow or round
  // to zero, hence the check on the result.
  const double factor = distance * feetPerUnit / geometry::distance(a, b);
  if (!std::isfinite(factor) || !(factor > 0)) return std::nullopt;
  return factor;
}

}  // namespace zemlora::ScaleRule

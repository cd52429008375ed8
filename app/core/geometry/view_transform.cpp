/*
 * Maps between world and canvas through a scale and a pair of matching centres: the world centre
 * is drawn at the canvas centre. fit() sets all three, zooming replaces them around an anchor, and
 * panning shifts only the canvas side. Both mappings read the same three values, so they stay
 * inverse to each other after each change.
 */
#include "core/geometry/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/geometry/plane.h"

namespace zemlora {

ViewTransform ViewTransform::fit(const QRectF& world, const QSizeF& canvas, double fill) {
  ViewTransform t;
  const double width = canvas.width();
  const double height = canvas.height();
  t._canvasCentre = QPointF(width / 2, height / 2);
  const double w = world.width();
  const double h = world.height();
  if (!std::isfinite(world.x()) || !std::isfinite(world.y()) || !std::isfinite(w) || !std::isfinite(h) ||
      !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(fill)) {
    if (!geometry::isFinite(t._canvasCentre)) t._canvasCentre = QPointF();
    return t;
  }
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // The tighter axis wins: a 200 by 100 box on a 400 by 400 canvas gives min(2, 4) = 2, and a fill
  // of 0.9 makes it 1.8.
  double scale = std::min(w > 0 ? width / w : kNone, h > 0 ? height / h : kNone);
  if (!std::isfinite(scale)) scale = 1;
  t._scale = scale * fill;
  t._worldCentre = QPointF(world.x() + w / 2, world.y() + h / 2);
  return t;
}

QPointF ViewTransform::toCanvas(const QPointF& world) const {
  // y is subtracted because it grows upwards in the world and downwards on the canvas.
  return QPointF(_canvasCentre.x() + (world.x() - _worldCentre.x()) * _scale,
                 _canvasCentre.y() - (world.y() - _worldCentre.y()) * _scale);
}

QPointF ViewTransform::toWorld(const QPointF& canvas) const {
  return QPointF((canvas.x() - _canvasCentre.x()) / _scale + _worldCentre.x(),
                 (_canvasCentre.y() - canvas.y()) / _scale + _worldCentre.y());
}

void ViewTransform::zoomBy(double factor, const QPointF& anchor) {
  if (!std::isfinite(factor) || factor <= 0 || !geometry::isFinite(anchor)) return;
  const double scale = _scale * factor;
  // The product can overflow to infinity or underflow to 0, and toWorld() divides by the scale.
  if (!std::isfinite(scale) || scale <= 0) return;
  // Must be read before the scale changes, while the anchor still maps to the point the user sees
  // there.
  const QPointF held = toWorld(anchor);
  _scale = scale;
  // Draw the held world point at the anchor again.
  _worldCentre = held;
  _canvasCentre = anchor;
}

void ViewTransform::panBy(const QPointF& delta) {
  if (!geometry::isFinite(delta)) return;
  // Only the canvas centre moves, so the shift is in pixels whatever the scale.
  _canvasCentre += delta;
}

}  // namespace zemlora

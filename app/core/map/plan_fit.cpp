/*
 * Converts points, polygons and scales between image and canvas pixels with one scale and one
 * offset, both set in the constructor. When no valid fit exists, the conversions return their
 * input unchanged.
 */
#include "core/map/plan_fit.h"

#include <algorithm>
#include <cmath>

namespace zemlora {

namespace {

bool positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

PlanFit::PlanFit(const QSizeF& image, const QSizeF& canvas) {
  if (!positive(image.width()) || !positive(image.height()) || !positive(canvas.width()) ||
      !positive(canvas.height()))
    return;
  // The smaller ratio keeps the whole image in view: 2000 by 1000 on a canvas of 800 by 600 gives
  // min(0.4, 0.6) = 0.4 and an offset of (0, 100).
  const double scale = std::min(canvas.width() / image.width(), canvas.height() / image.height());
  // Extreme sizes can make the ratio overflow or reach zero; _scale then stays 0, which marks the
  // fit invalid.
  if (!positive(scale)) return;
  _scale = scale;
  _offset = QPointF((canvas.width() - image.width() * scale) / 2, (canvas.height() - image.height() * scale) / 2);
}

QPointF PlanFit::toImage(const QPointF& canvas) const {
  return isValid() ? (canvas - _offset) / _scale : canvas;
}

QPointF PlanFit::toCanvas(const QPointF& image) const {
  return isValid() ? image * _scale + _offset : image;
}

geometry::Polygon PlanFit::toImage(const geometry::Polygon& canvas) const {
  geometry::Polygon out;
  out.reserve(canvas.size());
  for (const QPointF& p : canvas) out.append(toImage(p));
  return out;
}

geometry::Polygon PlanFit::toCanvas(const geometry::Polygon& image) const {
  geometry::Polygon out;
  out.reserve(image.size());
  for (const QPointF& p : image) out.append(toCanvas(p));
  return out;
}

std::optional<double> PlanFit::feetPerImagePixel(std::optional<double> feetPerCanvasPixel) const {
  if (!feetPerCanvasPixel || !isValid()) return feetPerCanvasPixel;
  // At scale 0.4, 0.5 feet per canvas pixel become 0.2 per image pixel.
  return *feetPerCanvasPixel * _scale;
}

std::optional<double> PlanFit::feetPerCanvasPixel(std::optional<double> feetPerImagePixel) const {
  if (!feetPerImagePixel || !isValid()) return feetPerImagePixel;
  return *feetPerImagePixel / _scale;
}

}  // namespace zemlora

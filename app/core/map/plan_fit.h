#pragma once

#include <optional>

#include <QPointF>
#include <QSizeF>

#include "core/geometry/plane.h"

namespace zemlora {

// How the plan image sits on the measuring canvas: drawn whole, scaled to fit without cropping and
// centred. Points are kept on the canvas while measuring but stored in plan-image pixels, so a
// layer opened in a window of another size still lines up with its plan.
class PlanFit {
public:
  // Invalid unless both sizes are finite and positive.
  PlanFit(const QSizeF& image, const QSizeF& canvas);

  bool isValid() const { return _scale > 0; }
  // Canvas pixels per image pixel.
  double scale() const { return _scale; }

  QPointF toImage(const QPointF& canvas) const;
  QPointF toCanvas(const QPointF& image) const;
  geometry::Polygon toImage(const geometry::Polygon& canvas) const;
  geometry::Polygon toCanvas(const geometry::Polygon& image) const;
  // Feet per pixel: a canvas pixel covers 1 / scale() image pixels.
  std::optional<double> feetPerImagePixel(std::optional<double> feetPerCanvasPixel) const;
  std::optional<double> feetPerCanvasPixel(std::optional<double> feetPerImagePixel) const;

private:
  double _scale = 0;
  QPointF _offset;
};

}  // namespace zemlora

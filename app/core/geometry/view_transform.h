#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace zemlora {

// How a canvas shows the world: world points (feet, y up) to canvas points (logical pixels, y
// down) and back. fit() centres a world box in the canvas; zoom and pan then move the view the way
// a user does, and toWorld() is the exact inverse for hit tests. Shared by every canvas, so a
// drawing and the taps on it always agree.
class ViewTransform {
public:
  // Scale 1, world origin at the canvas origin.
  ViewTransform() = default;

  // The box's centre at the canvas's centre, scaled so that the box fills `fill` of the tighter
  // axis. An axis along which the box has no extent sets no scale; with none at all the scale is
  // 1 × fill. A box or canvas that is not finite gives the identity scale at the canvas centre.
  static ViewTransform fit(const QRectF& world, const QSizeF& canvas, double fill);

  QPointF toCanvas(const QPointF& world) const;
  QPointF toWorld(const QPointF& canvas) const;

  // Canvas pixels per world unit.
  double scale() const { return _scale; }

  // Multiplies the scale by `factor`, keeping the world point under `anchor` (canvas) where it is.
  // A factor that is not a finite positive number changes nothing.
  void zoomBy(double factor, const QPointF& anchor);
  // Moves the drawing by `delta` canvas pixels; a delta that is not finite changes nothing.
  void panBy(const QPointF& delta);

private:
  double _scale = 1;
  QPointF _worldCentre;   // the world point drawn at _canvasCentre
  QPointF _canvasCentre;
};

}  // namespace zemlora

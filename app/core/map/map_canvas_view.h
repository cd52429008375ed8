#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "core/geometry/view_transform.h"

namespace zemlora {

// How the map canvas is seen on the screen: the canvas (the plan fitted whole, points in canvas
// pixels, y down) fitted into the widget and centred, then zoomed and panned by the user. The
// zoom is screen pixels per canvas pixel, so every tolerance and size meant in screen pixels is
// divided by it. Built on the shared ViewTransform (y up), with the canvas's y negated.
class MapCanvasView {
public:
  // The zoom stays between these multiples of the whole-canvas fit.
  static constexpr double kMinZoomOfFit = 0.5;
  static constexpr double kMaxZoomOfFit = 40.0;

  MapCanvasView() = default;

  // The whole canvas in the widget, centred; an empty or non-finite size gives the identity view.
  void fit(const QSizeF& canvas, const QSizeF& widget);
  // The widget changed size: the fit follows, keeping the zoom relative to the fit and the canvas
  // point that was at the widget's centre.
  void refit(const QSizeF& canvas, const QSizeF& oldWidget, const QSizeF& newWidget);

  QPointF toScreen(const QPointF& canvasPoint) const;
  QPointF toCanvas(const QPointF& screenPoint) const;
  // The part of the canvas that a widget of `widget` size shows.
  QRectF visibleCanvasRect(const QSizeF& widget) const;

  double zoom() const { return _view.scale(); }
  double fitZoom() const { return _fitZoom; }
  // The canvas-to-screen mapping as x' = zoom·x + dx, y' = zoom·y + dy.
  QPointF offset() const { return toScreen(QPointF(0, 0)); }

  // Multiplies the zoom by `factor` (clamped to the limits), keeping the canvas point under
  // `anchor` in place. Returns whether anything changed.
  bool zoomBy(double factor, const QPointF& anchor);
  // Moves the canvas by `delta` screen pixels; the canvas's centre never leaves the widget.
  bool panBy(const QPointF& delta, const QSizeF& widget);

private:
  static QPointF toWorld(const QPointF& canvasPoint) { return {canvasPoint.x(), -canvasPoint.y()}; }

  ViewTransform _view;
  QSizeF _canvas;
  double _fitZoom = 1;
};

}  // namespace zemlora

/*
 * Keeps the mapping between canvas and screen and limits what the user can do to it. fit() sets
 * the base view and the fit zoom, which refit() and the zoom limits measure against, so it must
 * run before the user's zooms and pans. Points pass through a y-up world on the way to the screen,
 * with y negated on entry and on return.
 */
#include "core/map/map_canvas_view.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/plane.h"

namespace zemlora {

namespace {

bool usable(const QSizeF& size) {
  return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

}  // namespace

void MapCanvasView::fit(const QSizeF& canvas, const QSizeF& widget) {
  _canvas = canvas;
  if (!usable(canvas) || !usable(widget)) {
    _view = ViewTransform();
    // Stays above zero, because refit() divides by it.
    _fitZoom = 1;
    return;
  }
  // Negating y puts canvas rows 0 to h at world y −h to 0, hence the rectangle's origin at −h.
  _view = ViewTransform::fit(QRectF(0, -canvas.height(), canvas.width(), canvas.height()), widget, 1.0);
  _fitZoom = _view.scale();
}

void MapCanvasView::refit(const QSizeF& canvas, const QSizeF& oldWidget, const QSizeF& newWidget) {
  if (!usable(oldWidget) || !usable(canvas) || !usable(newWidget) || canvas != _canvas) return fit(canvas, newWidget);
  // Centre and relative zoom must be read before fit() replaces the view. With fit 0.5 and zoom 1
  // the ratio is 2, so a new fit of 0.8 gives zoom 1.6.
  const QPointF centre = toCanvas(QPointF(oldWidget.width() / 2, oldWidget.height() / 2));
  const double relative = zoom() / _fitZoom;
  fit(canvas, newWidget);
  const QPointF middle(newWidget.width() / 2, newWidget.height() / 2);
  _view.zoomBy(relative, middle);
  if (geometry::isFinite(centre)) _view.panBy(middle - toScreen(centre));
}

QPointF MapCanvasView::toScreen(const QPointF& canvasPoint) const { return _view.toCanvas(toWorld(canvasPoint)); }

QPointF MapCanvasView::toCanvas(const QPointF& screenPoint) const {
  const QPointF world = _view.toWorld(screenPoint);
  return {world.x(), -world.y()};
}

QRectF MapCanvasView::visibleCanvasRect(const QSizeF& widget) const {
  return QRectF(toCanvas(QPointF(0, 0)), toCanvas(QPointF(widget.width(), widget.height()))).normalized();
}

bool MapCanvasView::zoomBy(double factor, const QPointF& anchor) {
  if (!std::isfinite(factor) || factor <= 0 || !geometry::isFinite(anchor)) return false;
  // With a fit zoom of 0.5 the limits are 0.25 and 20. At zoom 16 a factor of 2 is cut to 1.25,
  // and at 20 nothing changes.
  const double target = std::clamp(zoom() * factor, _fitZoom * kMinZoomOfFit, _fitZoom * kMaxZoomOfFit);
  if (target == zoom()) return false;
  _view.zoomBy(target / zoom(), anchor);
  return true;
}

bool MapCanvasView::panBy(const QPointF& delta, const QSizeF& widget) {
  if (!geometry::isFinite(delta) || !usable(widget)) return false;
  const QPointF centre = toScreen(QPointF(_canvas.width() / 2, _canvas.height() / 2));
  // Each axis is clamped on its own, so a drag blocked sideways still moves up and down. In a
  // widget 100 wide, a centre at 90 dragged by 30 stops at 100.
  const QPointF moved(std::clamp(centre.x() + delta.x(), 0.0, widget.width()),
                      std::clamp(centre.y() + delta.y(), 0.0, widget.height()));
  if (moved == centre) return false;
  _view.panBy(moved - centre);
  return true;
}

}  // namespace zemlora

#pragma once

#include <optional>

#include <QList>
#include <QPointF>

#include "core/geometry/plane.h"

namespace zemlora {

// The partition editor's own state beside the canvas: zoom, pan mode, Edit or View mode, and the
// pieces chosen for the land-record form, with the rules that tie them together. Plain rules, so
// the editor screen only shows them.
class BatwaraEditorState {
public:
  static constexpr double kMinZoom = 1.0;
  static constexpr double kMaxZoom = 10.0;
  // Panning needs something to pan: a zoom above this.
  static constexpr double kPanFromZoom = 1.01;

  double zoom() const { return _zoom; }
  bool panEnabled() const { return _panEnabled; }
  bool isEditMode() const { return _isEditMode; }
  bool canPan() const { return _zoom > kPanFromZoom; }

  // A saved project opens at zoom 1 with its stored pan mode.
  void open(bool storedPanEnabled);
  // Clamped to 1 … 10; a value that is not a number changes nothing. True when the zoom changed.
  bool setZoom(double zoom);
  // The slider: as setZoom, and back at 1 panning ends. (A pinch back to 1 keeps it.)
  bool slideZoom(double zoom);
  // A pinch or wheel step multiplies the zoom.
  bool zoomBy(double factor) { return setZoom(_zoom * factor); }
  void togglePan() { _panEnabled = !_panEnabled; }
  // View mode pans always; leaving it restores the pan mode from before.
  void setEditMode(bool edit);

  // Where a scroll offset goes so that the point at `at` (canvas px along one axis, before the
  // zoom change) stays at the same place of a viewport `extent` long: clamped to 0 … `maxOffset`.
  static double focusScrollTarget(double offset, double at, double extent, double oldZoom, double newZoom,
                                  double maxOffset);

  // Tapping a piece's row in the selection dialog: takes it out when chosen, else adds it last.
  static void toggleChosen(QList<int>& chosen, int index);
  // The chosen pieces for the land-record form, in choosing order, mirrored together over their
  // joint y range so that y grows downward.
  static QList<geometry::Polygon> handOff(const QList<geometry::Polygon>& pieces, const QList<int>& chosen);

private:
  double _zoom = 1.0;
  bool _panEnabled = false;
  bool _isEditMode = true;
  bool _panBeforeView = false;
};

}  // namespace zemlora

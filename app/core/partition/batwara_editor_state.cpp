/*
 * Keeps zoom, pan mode and edit mode consistent, and holds the stateless arithmetic for scrolling
 * and for handing pieces on. Slider and factor changes both end in setZoom(), so its limits hold
 * for either; the pan mode is saved when edit mode is left and put back on return.
 */
#include "core/partition/batwara_editor_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zemlora {

void BatwaraEditorState::open(bool storedPanEnabled) {
  _zoom = 1.0;
  _panEnabled = storedPanEnabled;
  _isEditMode = true;
}

bool BatwaraEditorState::setZoom(double zoom) {
  // NaN passes through std::clamp unchanged and would be stored; an infinity is simply clamped to
  // a limit.
  if (std::isnan(zoom)) return false;
  const double clamped = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (clamped == _zoom) return false;
  _zoom = clamped;
  return true;
}

bool BatwaraEditorState::slideZoom(double zoom) {
  const bool changed = setZoom(zoom);
  if (!std::isnan(zoom) && zoom <= kPanFromZoom) _panEnabled = false;
  return changed;
}

void BatwaraEditorState::setEditMode(bool edit) {
  // A repeated call for View mode must stop here, or the forced true would overwrite the saved pan
  // mode.
  if (edit == _isEditMode) return;
  if (edit) {
    _panEnabled = _panBeforeView;
  } else {
    _panBeforeView = _panEnabled;
    _panEnabled = true;
  }
  _isEditMode = edit;
}

double BatwaraEditorState::focusScrollTarget(double offset, double at, double extent, double oldZoom, double newZoom,
                                             double maxOffset) {
  const double fromCentre = at - extent / 2;
  double target = (offset + fromCentre) * (newZoom / oldZoom) - fromCentre;
  if (!std::isfinite(target)) target = offset;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  return std::clamp(target, 0.0, std::max(0.0, maxOffset));
}

void BatwaraEditorState::toggleChosen(QList<int>& chosen, int index) {
  if (!chosen.removeOne(index)) chosen.append(index);
}

QList<geometry::Polygon> BatwaraEditorState::handOff(const QList<geometry::Polygon>& pieces, const QList<int>& chosen) {
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -minY;
  for (const int index : chosen) {
    if (index < 0 || index >= pieces.size()) continue;
    for (const QPointF& p : pieces[index]) {
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  QList<geometry::Polygon> out;
  for (const int index : chosen) {
    if (index < 0 || index >= pieces.size()) continue;
    geometry::Polygon mirrored;
    mirrored.reserve(pieces[index].size());
    // With a joint range of 10 to 50, y = 20 becomes 50 - (20 - 10) = 40, so the pieces keep their
    // places relative to each other.
    for (const QPointF& p : pieces[index]) mirrored.append(QPointF(p.x(), maxY - (p.y() - minY)));
    out.append(mirrored);
  }
  return out;
}

}  // namespace zemlora

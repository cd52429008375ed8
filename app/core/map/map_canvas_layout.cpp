/*
 * Computes the positions, angles and texts of what is drawn over the plan, without painting or
 * keeping state. Letters and side labels walk the closed plots first and then the working points,
 * which the filters know as plot −1. Points that are not finite are skipped, and zoom turns canvas
 * lengths into screen pixels wherever a size on the screen decides.
 */
#include "core/map/map_canvas_layout.h"

#include <cmath>

#include <QHash>

#include "core/map/map_labels.h"
#include "core/numbers/number_text.h"

namespace zemlora::MapCanvasLayout {

namespace {

// Exact positions as hash keys; only finite points ever become one.
struct Key {
  double x;
  double y;
  bool operator==(const Key&) const = default;
};
size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.x, key.y); }

bool shows(const QRectF& visible, const QPointF& p) { return visible.isEmpty() || visible.contains(p); }

bool segmentMayShow(const QRectF& visible, const QPointF& p, const QPointF& q) {
  if (visible.isEmpty()) return true;
  // A level or upright side has a rectangle without height or width, which intersects() would
  // reject, so it is grown by half a pixel each way. The test uses the bounding box and may keep a
  // slanted side that just misses the view.
  return QRectF(p, q).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(visible);
}

}  // namespace

QRectF moveHandleRect(const QPointF& v) {
  // For a vertex at (100, 100) this covers x 80 to 140 and y 120 to 180, clear of the grab box,
  // which ends at y 112.
  return QRectF(v.x() - 20, v.y() + 20, kMoveHandleSize, kMoveHandleSize);
}

QRectF deleteBadgeRect(const QPointF& v) {
  return QRectF(v.x() - 10, v.y() - 35, kDeleteBadgeSize, kDeleteBadgeSize);
}

QRectF grabBox(const QPointF& v) {
  return QRectF(v.x() - kGrabBoxSize / 2, v.y() - kGrabBoxSize / 2, kGrabBoxSize, kGrabBoxSize);
}

QList<Letter> vertexLetters(const QList<Plot>& plots, const Plot& working, const QRectF& visible,
                            const std::function<bool(int)>& only) {
  QHash<Key, int> firstIndex;
  QList<Letter> out;
  const auto take = [&](const Plot& list, int plotIndex) {
    const bool keep = !only || only(plotIndex);
    for (int i = 0; i < list.size(); ++i) {
      const QPointF& p = list[i];
      // A NaN coordinate equals nothing, not even itself, so such a key could never be found
      // again.
      if (!geometry::isFinite(p)) continue;
      const Key key{p.x(), p.y()};
      auto it = firstIndex.constFind(key);
      // Recorded even for plots and places that are filtered out below, or the letters would
      // change with the view. If corner 2 of the first plot lies exactly on corner 0 of the
      // second, both get the letter for index 2.
      if (it == firstIndex.constEnd()) it = firstIndex.insert(key, i);
      if (keep && shows(visible, p)) out.append(Letter{p, MapLabels::vertexLetter(*it)});
    }
  };
  for (int i = 0; i < plots.size(); ++i) take(plots[i], i);
  if (!working.isEmpty()) take(working, -1);
  return out;
}

double uprightAngle(const QPointF& p, const QPointF& q) {
  double angle = std::atan2(q.y() - p.y(), q.x() - p.x());
  // 1.57 and 3.14 stand for a quarter and half a turn. A side running right to left has angle
  // 3.1416 and becomes 0.0016, so its text reads left to right.
  if (angle > 1.57) angle -= 3.14;
  else if (angle < -1.57) angle += 3.14;
  return angle;
}

QList<SideLabel> sideLabels(const SideLabelInput& input, const std::function<double(const QString&)>& textWidth) {
  QList<SideLabel> out;
  // Written as a negated comparison so that a NaN zoom is refused as well as zero and below.
  if (input.editMode || !(input.zoom > 0)) return out;
  const auto take = [&](const Plot& list, bool closed, int plotIndex) {
    const int n = static_cast<int>(list.size());
    if (n < 2 || (input.only && !input.only(plotIndex))) return;
    const int sides = closed ? n : n - 1;
    for (int i = 0; i < sides; ++i) {
      const QPointF& p = list[i];
      // The modulo joins the last point to the first: with four points, side 3 runs from 3 to 0.
      // An open list stops at side 2 and never wraps.
      const QPointF& q = list[(i + 1) % n];
      if (!geometry::isFinite(p) || !geometry::isFinite(q) || !segmentMayShow(input.visible, p, q)) continue;
      const double length = geometry::distance(p, q);
      const QString text = MapLabels::sideLabel(length, input.scaleFactor, input.sideUnit);
      // A side of 100 canvas pixels at zoom 0.5 is 50 on the screen; a label 35 wide needs more
      // than 55, so it is left out.
      if (!(length * input.zoom > textWidth(text) + kLabelMargin)) continue;
      out.append(SideLabel{(p + q) / 2, uprightAngle(p, q), text});
    }
  };
  if (input.plots)
    for (int i = 0; i < input.plots->size(); ++i) take((*input.plots)[i], true, i);
  if (input.working) take(*input.working, input.workingClosed, -1);
  return out;
}

std::optional<QPointF> areaAnchor(const Plot& plot, double zoom) {
  if (plot.size() < 3 || !(zoom > 0)) return std::nullopt;
  const QPointF mean = geometry::vertexMean(plot);
  if (!geometry::isFinite(mean)) return std::nullopt;
  if (geometry::isPointInsidePolygon(mean, plot)) return mean;
  static constexpr QPointF kCandidates[] = {{0, -40}, {0, 40},    {-40, 0}, {40, 0},  {-30, -30},
                                            {30, -30}, {-30, 30}, {30, 30}, {0, -70}};
  for (const QPointF& d : kCandidates) {
    // Dividing by zoom keeps the offset constant on the screen: at zoom 2, (0, -40) moves 20
    // canvas pixels up. The order of the candidates decides when several lie inside.
    const QPointF candidate = mean + d / zoom;
    if (geometry::isPointInsidePolygon(candidate, plot)) return candidate;
  }
  return mean;
}

double nudgeStep(const QString& text) {
  double value = 0;
  if (NumberText::tryParse(text.trimmed(), &value) && std::isfinite(value) && value > 0) return value;
  return kDefaultNudgeStep;
}

QPointF unit(Direction direction) {
  switch (direction) {
    // y grows downwards, so up is the negative step.
    case Direction::Up: return {0, -1};
    case Direction::Down: return {0, 1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
  }
  return {};
}

}  // namespace zemlora::MapCanvasLayout

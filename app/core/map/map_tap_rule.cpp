/*
 * Turns one tap into one outcome value and leaves the state as it was. decide() tests the side
 * labels in screen pixels first, then maps the tap to the canvas and hands it to the rules in
 * turn. A miss on a midpoint or a pick falls through to the next rule, while drawing, scale and
 * selection each give the final answer, so their order settles which one wins.
 */
#include "core/map/map_tap_rule.h"

#include "core/geometry/plane.h"

namespace zemlora::MapTapRule {

namespace {

using geometry::distance;

// Edit mode: the first side midpoint of any plot within reach.
std::optional<InsertVertex> midpointHit(const MapMeasureState& state, const QPointF& c, double zoom) {
  const QList<MapMeasureState::Plot>& plots = state.plots();
  for (int i = 0; i < plots.size(); ++i) {
    const MapMeasureState::Plot& plot = plots[i];
    const int n = static_cast<int>(plot.size());
    for (int j = 0; j < n; ++j) {
      // The wrap pairs the last vertex with the first, so the closing side counts too.
      const QPointF m = (plot[j] + plot[(j + 1) % n]) / 2;
      // At zoom 2 the reach of 18 is 9 canvas pixels. On the closing side of a four-vertex plot j
      // is 3, so the index is 4 and the new vertex goes after the last one.
      if (distance(c, m) <= kMidpointReach / zoom) return InsertVertex{i, j + 1, m, true};
    }
  }
  return std::nullopt;
}

std::optional<int> firstPlotContaining(const MapMeasureState& state, const QPointF& c) {
  const QList<MapMeasureState::Plot>& plots = state.plots();
  for (int i = 0; i < plots.size(); ++i)
    if (geometry::isPointInsidePolygon(c, plots[i])) return i;
  return std::nullopt;
}

Outcome drawingTap(const MapMeasureState& state, const QPointF& c, double zoom) {
  const MapMeasureState::Plot& points = state.points();
  const auto tooNear = [&](qsizetype from) {
    for (qsizetype i = from; i < points.size(); ++i)
      if (distance(points[i], c) < kTooNearReach / zoom) return true;
    return false;
  };
  // The first point is left out of this nearness test, as a closing tap has to land near it. A tap
  // also too near another point does not close the plot and is refused by the next line.
  if (points.size() >= 3 && distance(points.first(), c) < kCloseReach / zoom && !tooNear(1)) return ClosePlot{};
  if (tooNear(0)) return Nothing{};
  return AddPoint{c};
}

Outcome scaleTap(const MapMeasureState& state, const QPointF& c, double zoom) {
  const auto a = state.scalePointA();
  const auto b = state.scalePointB();
  // Placed points are tested before the applied scale ends the rule, so their handles can still be
  // activated afterwards. Where both are in reach, A wins.
  if (a && distance(c, *a) < kScalePointReach / zoom) return ActivateScaleHandle{true};
  if (b && distance(c, *b) < kScalePointReach / zoom) return ActivateScaleHandle{false};
  if (state.scaleFactor()) return Nothing{};  // an applied scale's points move only by their handles
  if (!a) return PlaceScalePoint{true, c};
  if (!b) return PlaceScalePoint{false, c};
  return Nothing{};
}

Outcome selectionTap(const MapMeasureState& state, const MapModes& modes, const QPointF& c, double zoom) {
  const QList<MapMeasureState::Plot>& plots = state.plots();
  std::optional<SelectPlot> nearest;
  double best = 0;
  for (int i = 0; i < plots.size(); ++i)
    for (int j = 0; j < plots[i].size(); ++j) {
      const double d = distance(plots[i][j], c);
      // The strict comparison keeps the earlier vertex on a tie, so a corner shared by two plots
      // selects the one with the lower index.
      if (!nearest || d < best) {
        nearest = SelectPlot{i, j};
        best = d;
      }
    }
  if (nearest && best < kVertexReach / zoom) return *nearest;
  // A tap counted as inside a plot ends here, so the insertion on a side below serves taps outside
  // the plots.
  if (const auto plot = firstPlotContaining(state, c)) return SelectPlot{*plot, std::nullopt};

  if (modes.editing) {
    const auto selected = state.selectedPlotIndex();
    // An index that does not fit the current plots falls back to the working points, and the
    // outcome then carries nullopt.
    const bool onPlot = selected && *selected >= 0 && *selected < plots.size();
    const MapMeasureState::Plot& list = onPlot ? plots[*selected] : state.points();
    const int n = static_cast<int>(list.size());
    // A single point has no side. The wrap also offers the side from the last working point back
    // to the first.
    for (int i = 0; n >= 2 && i < n; ++i) {
      const QPointF p = geometry::projectPointToSegment(c, list[i], list[(i + 1) % n]);
      if (distance(c, p) < kSideInsertReach / zoom)
        return InsertVertex{onPlot ? selected : std::nullopt, i + 1, p, false};
    }
    return Nothing{};
  }

  const MapMeasureState::Plot& points = state.points();
  for (int i = 0; i < points.size(); ++i)
    if (distance(points[i], c) < kWorkingPointReach / zoom) return SelectWorkingPoint{i};
  return ClearSelection{};
}

}  // namespace

std::optional<MapMeasureState::Measurement> tappedSide(const MapMeasureState& state, const MapModes& modes,
                                                       const MapCanvasView& view, const QPointF& screen) {
  // Without a scale a side has no length to edit, and the taps place the scale points instead.
  if (modes.editing || !state.scaleFactor()) return std::nullopt;
  const QList<MapMeasureState::Plot>& plots = state.plots();
  for (int i = 0; i < plots.size(); ++i) {
    const int n = static_cast<int>(plots[i].size());
    for (int j = 0; j < n; ++j) {
      const QPointF s = view.toScreen((plots[i][j] + plots[i][(j + 1) % n]) / 2);
      // The box includes its left and top edges but not the right and bottom ones: a midpoint at x
      // 100 takes taps from 65 up to, but not including, 135.
      if (s.x() - kLabelHalfWidth <= screen.x() && screen.x() < s.x() + kLabelHalfWidth &&
          s.y() - kLabelHalfHeight <= screen.y() && screen.y() < s.y() + kLabelHalfHeight)
        return state.measurement(i, j);
    }
  }
  return std::nullopt;
}

Outcome decide(const MapMeasureState& state, const MapModes& modes, const MapCanvasView& view, const QPointF& screen) {
  if (const auto side = tappedSide(state, modes, view, screen)) return EditSide{*side};
  const QPointF c = view.toCanvas(screen);
  const double zoom = view.zoom();
  // The negated comparison refuses a NaN zoom as well as zero and negative ones, which matters
  // because the reaches are divided by it.
  if (!geometry::isFinite(c) || !(zoom > 0)) return Nothing{};

  if (modes.editing)
    if (const auto hit = midpointHit(state, c, zoom)) return *hit;
  if (modes.multiSelect)
    if (const auto plot = firstPlotContaining(state, c)) return TogglePick{*plot};
  if (modes.drawing) return drawingTap(state, c, zoom);
  if (!state.scaleFactor() || modes.scalePicking || modes.scaling) return scaleTap(state, c, zoom);
  return selectionTap(state, modes, c, zoom);
}

}  // namespace zemlora::MapTapRule

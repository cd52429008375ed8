/*
 * Feeds taps to decide() together with a measurement state, the mode flags and a canvas view, and
 * checks which kind of outcome comes back. decide() only chooses: a test that needs the effect of
 * a tap applies it to the state itself before the next one. The cases fix the order in which
 * targets win, such as side labels before drawing and midpoints before corners in edit mode, and
 * the exact distances at which a target stops catching taps.
 */
#include <variant>

#include <gtest/gtest.h>

#include "core/map/map_tap_rule.h"

using namespace zemlora;
using namespace zemlora::MapTapRule;

namespace {

// Two plots on a 400 × 400 canvas: a 100-pixel square and a square overlapping its right half.
const MapMeasureState::Plot kLeft = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
// The overlap spans x 150 to 200 and y 120 to 180; taps in it show that the first plot in the list
// wins.
const MapMeasureState::Plot kRight = {{150, 120}, {300, 120}, {300, 180}, {150, 180}};

// Canvas and window have the same size, so the fit is one to one and the argument is the number of
// screen pixels per canvas pixel.
MapCanvasView viewAt(double zoomOfFit) {
  MapCanvasView view;
  view.fit(QSizeF(400, 400), QSizeF(400, 400));
  view.zoomBy(zoomOfFit, QPointF(0, 0));
  return view;
}

struct Fixture {
  explicit Fixture(bool scaled = true, double zoom = 1) : view(viewAt(zoom)) {
    state.loadLayer({kLeft, kRight});
    // The points are 60 pixels apart and stand for 30 ft, which agrees with the factor of 0.5.
    if (scaled) state.loadScale(0.5, QPointF(20, 20), QPointF(80, 20), 30);
  }
  // decide() expects screen coordinates. Converting here lets the tests state taps in canvas
  // pixels at any zoom.
  Outcome tapCanvas(const QPointF& canvas) const { return decide(state, modes, view, view.toScreen(canvas)); }

  MapMeasureState state;
  MapModes modes;
  MapCanvasView view;
};

template <typename T>
const T* as(const Outcome& outcome) {
  // Gives null when the outcome is of another kind, so each test asserts the pointer before
  // reading through it.
  return std::get_if<T>(&outcome);
}

// A new point needs at least 20 pixels to the existing ones. Closing needs three points and a tap
// less than 15 from the first that is not also close to another: (305, 306) is 7.8 from the first
// but 12.5 from the third, so nothing happens.
TEST(MapTapRule, DrawingAddsClosesOrRefusesByDistanceToTheWorkingPoints) {
  const struct {
    const char* name;
    MapMeasureState::Plot drawn;
    QPointF tap;
    const char* expected;  // "add", "close" or "nothing"
  } cases[] = {
      {"far from both points", {{300, 300}, {340, 300}}, {300, 330}, "add"},
      {"19.9 from the first point", {{300, 300}, {340, 300}}, {300, 319.9}, "nothing"},
      {"exactly 20 from the first point", {{300, 300}, {340, 300}}, {300, 320}, "add"},
      {"near the first of three closes", {{300, 300}, {360, 300}, {360, 360}}, {301, 310}, "close"},
      {"exactly 15 from the first does not close", {{300, 300}, {360, 300}, {360, 360}}, {300, 315}, "nothing"},
      {"near the first but also the third", {{300, 300}, {320, 300}, {316, 312}}, {305, 306}, "nothing"},
      {"two points never close", {{300, 300}, {360, 300}}, {301, 301}, "nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Replaces the two plots with none and loads the drawn points as the working points.
    f.state.loadLayer({}, c.drawn);
    f.modes.drawing = true;
    const Outcome outcome = f.tapCanvas(c.tap);
    const std::string expected = c.expected;
    if (expected == "add") {
      ASSERT_TRUE(as<AddPoint>(outcome));
      EXPECT_EQ(as<AddPoint>(outcome)->point, c.tap);
    } else if (expected == "close") {
      EXPECT_TRUE(as<ClosePlot>(outcome));
    } else {
      EXPECT_TRUE(as<Nothing>(outcome));
    }
  }
}

TEST(MapTapRule, ScalePointsArePlacedInTurnThenOnlyMadeActive) {
  Fixture f(false);
  // Removes the plots so that no corner or side can catch the taps.
  f.state.loadLayer({});
  const auto first = f.tapCanvas({50, 50});
  ASSERT_TRUE(as<PlaceScalePoint>(first));
  EXPECT_TRUE(as<PlaceScalePoint>(first)->isA);
  // The tap only proposed this point; it has to be placed by hand before the next tap is meant for
  // the second one.
  f.state.placeScalePoint(true, {50, 50});
  const auto second = f.tapCanvas({250, 50});
  ASSERT_TRUE(as<PlaceScalePoint>(second));
  EXPECT_FALSE(as<PlaceScalePoint>(second)->isA);
  f.state.placeScalePoint(false, {250, 50});
  EXPECT_TRUE(as<Nothing>(f.tapCanvas({150, 300})));  // a third tap away from both
  // 25 pixels below the second point is still close enough to choose it.
  const auto nearB = f.tapCanvas({250, 75});
  ASSERT_TRUE(as<ActivateScaleHandle>(nearB));
  EXPECT_FALSE(as<ActivateScaleHandle>(nearB)->isA);

  // With a scale applied and Scale pressed again, taps only choose a point; elsewhere nothing.
  Fixture scaled;
  scaled.modes.scalePicking = true;
  // About 7 pixels from the first scale point at (20, 20).
  const auto a = scaled.tapCanvas({25, 25});
  ASSERT_TRUE(as<ActivateScaleHandle>(a));
  EXPECT_TRUE(as<ActivateScaleHandle>(a)->isA);
  EXPECT_TRUE(as<Nothing>(scaled.tapCanvas({350, 350})));
}

// Corner reach is measured on the screen. At zoom 2, 20 canvas pixels are 40 on the screen and
// miss the corner, while 14 are 28 and hit it. A tap inside a plot but out of reach of its corners
// selects the plot without a vertex.
TEST(MapTapRule, SelectionPrefersTheNearestVertexThenTheFirstPlotContainingTheTap) {
  const struct {
    const char* name;
    QPointF tap;
    double zoom;
    std::optional<int> plot;
    std::optional<int> vertex;
  } cases[] = {
      {"beside a corner", {195, 205}, 1, 0, 2},
      {"29 from a corner", {200, 229}, 1, 0, 2},
      {"inside both plots takes the first", {175, 140}, 2, 0, std::nullopt},
      {"inside the second only", {250, 160}, 1, 1, std::nullopt},
      {"corner reach shrinks with the zoom", {200, 220}, 2, std::nullopt, std::nullopt},
      {"corner reach at zoom 2", {200, 214}, 2, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(true, c.zoom);
    const Outcome outcome = f.tapCanvas(c.tap);
    if (!c.plot) {
      EXPECT_TRUE(as<ClearSelection>(outcome));
      continue;
    }
    ASSERT_TRUE(as<SelectPlot>(outcome));
    EXPECT_EQ(as<SelectPlot>(outcome)->plotIndex, *c.plot);
    EXPECT_EQ(as<SelectPlot>(outcome)->pointIndex, c.vertex);
  }
}

TEST(MapTapRule, OutsideEditModeAWorkingPointIsSelectedAndEmptySpaceClears) {
  Fixture f;
  f.state.loadLayer({}, {{300, 300}, {360, 300}});
  // About 20 pixels from the second working point, which is within reach.
  const auto hit = f.tapCanvas({362, 320});
  ASSERT_TRUE(as<SelectWorkingPoint>(hit));
  EXPECT_EQ(as<SelectWorkingPoint>(hit)->index, 1);
  EXPECT_TRUE(as<ClearSelection>(f.tapCanvas({50, 350})));
}

TEST(MapTapRule, EditModeTriesMidpointsFirstThenSidesOfTheSelection) {
  Fixture f;
  f.modes.editing = true;
  // Exactly 18 from the top side's midpoint (150, 100), though corner (150, 120) of the second plot is nearer.
  const auto mid = f.tapCanvas({150, 118});
  ASSERT_TRUE(as<InsertVertex>(mid));
  // The new vertex goes between vertices 0 and 1 of the first plot, so it takes index 1.
  EXPECT_EQ(as<InsertVertex>(mid)->plotIndex, 0);
  EXPECT_EQ(as<InsertVertex>(mid)->index, 1);
  // The vertex lands on the midpoint itself and not where the tap fell, so the side stays
  // straight.
  EXPECT_EQ(as<InsertVertex>(mid)->point, QPointF(150, 100));
  EXPECT_TRUE(as<InsertVertex>(mid)->atMidpoint);

  // Away from midpoints, vertices and plots: a side of the selected plot within 15 takes a vertex.
  f.state.selectPlot(1);
  // 10 pixels below the side from (300, 180) to (150, 180), which is side 2, so the vertex goes in
  // at index 3. It is placed at the nearest spot on the side, (260, 180).
  const auto side = f.tapCanvas({260, 190});
  ASSERT_TRUE(as<InsertVertex>(side));
  EXPECT_EQ(as<InsertVertex>(side)->plotIndex, 1);
  EXPECT_EQ(as<InsertVertex>(side)->index, 3);
  EXPECT_EQ(as<InsertVertex>(side)->point, QPointF(260, 180));
  EXPECT_FALSE(as<InsertVertex>(side)->atMidpoint);
  EXPECT_TRUE(as<Nothing>(f.tapCanvas({260, 196})));  // 16 from the side
}

TEST(MapTapRule, MultiSelectPicksTheFirstPlotAndFallsThroughOutsidePlots) {
  Fixture f;
  f.modes.multiSelect = true;
  // Inside both plots, yet only the first is picked.
  const auto pick = f.tapCanvas({170, 170});
  ASSERT_TRUE(as<TogglePick>(pick));
  EXPECT_EQ(as<TogglePick>(pick)->plotIndex, 0);
  // Outside every plot the tap goes on: here it selects the corner beside it.
  const auto corner = f.tapCanvas({310, 190});
  ASSERT_TRUE(as<SelectPlot>(corner));
  EXPECT_EQ(as<SelectPlot>(corner)->pointIndex, 2);
}

TEST(MapTapRule, ASideLabelBoxOpensTheSideEvenWhileDrawingButNotInEditMode) {
  Fixture f;
  f.modes.drawing = true;
  const QPointF midpoint = f.view.toScreen({150, 100});
  // The offset is added after the conversion to screen coordinates, so the label box keeps its
  // size on screen whatever the zoom. This spot is just inside its upper right corner; one pixel
  // further right is already outside.
  const auto hit = decide(f.state, f.modes, f.view, midpoint + QPointF(34, -13));
  ASSERT_TRUE(as<EditSide>(hit));
  EXPECT_EQ(as<EditSide>(hit)->side.plotIndex, 0);
  EXPECT_EQ(as<EditSide>(hit)->side.pointIndex1, 0);
  EXPECT_EQ(as<EditSide>(hit)->side.pointIndex2, 1);
  EXPECT_DOUBLE_EQ(as<EditSide>(hit)->side.currentFeet, 50);  // 100 px at 0.5 ft/px
  EXPECT_FALSE(as<EditSide>(decide(f.state, f.modes, f.view, midpoint + QPointF(35, 0))));   // right edge open
  EXPECT_FALSE(as<EditSide>(decide(f.state, f.modes, f.view, midpoint + QPointF(0, 13))));   // lower edge open
  f.modes.editing = true;
  // In edit mode the midpoint is where a new vertex goes in, so the label must give way.
  EXPECT_FALSE(as<EditSide>(decide(f.state, f.modes, f.view, midpoint)));
}

TEST(MapTapRule, WithoutAScaleLabelBoxesDoNotCatchTapsMeantForScalePoints) {
  Fixture f(false);
  const auto outcome = decide(f.state, f.modes, f.view, f.view.toScreen({150, 100}));
  // The same spot would open the side if a scale were set; without one the tap places the first
  // scale point.
  ASSERT_TRUE(as<PlaceScalePoint>(outcome));
  EXPECT_TRUE(as<PlaceScalePoint>(outcome)->isA);
}

}  // namespace

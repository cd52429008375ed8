/*
 * Exercises the undoable edits on plots, working points and scale points held by one
 * MapMeasureState. A table row supplies a starting state, one edit and a check of its direct
 * result; the parameterized test then runs edit, undo, redo and undo again, comparing snapshots of
 * the state at each stop. The later tests take up what a table row does not: when redo is emptied,
 * how selection and picks follow their plots, layer switches, stale records, input that is not
 * finite, and the refusals of the side length rule. Each test builds its own state.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/map/map_measure_state.h"

using zemlora::MapMeasureState;
using Plot = MapMeasureState::Plot;
using Mode = zemlora::SideLengthRule::Mode;

namespace {

// Side i runs from vertex i to vertex i + 1, so side 0 goes from (0, 0) to (100, 0) and side 1
// from (100, 0) to (100, 100). Each side is 100 pixels long.
const Plot kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// Shares the corners (100, 0) and (100, 100) with kSquare.
const Plot kNeighbour{{100, 0}, {200, 0}, {200, 100}, {100, 100}};

// Holds the values an undo is expected to bring back. Selection, picks and history sizes are left
// out, so a test that cares about them has to check them itself.
struct Snapshot {
  QList<Plot> plots;
  Plot points;
  std::optional<QPointF> a, b;
  std::optional<double> scale;
  // Points compare through QPointF's own equality, which tolerates tiny rounding differences,
  // while the scale has to match exactly. An unset scale point differs from one placed at (0, 0).
  bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const MapMeasureState& s) {
  return {s.plots(), s.points(), s.scalePointA(), s.scalePointB(), s.scaleFactor()};
}

// Lets a failed comparison print readable values. Only plots and working points are written, so
// when two printed snapshots look alike the difference lies in the scale points or the scale.
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  os << "plots:";
  for (const Plot& p : s.plots) {
    os << " [";
    for (const QPointF& q : p) os << "(" << q.x() << "," << q.y() << ")";
    os << "]";
  }
  os << " points:";
  for (const QPointF& q : s.points) os << "(" << q.x() << "," << q.y() << ")";
  return os;
}

// Loading leaves the history and the selection empty, so an edit made on the result is the first
// one that undo can reach.
MapMeasureState withPlots(const QList<Plot>& plots) {
  MapMeasureState s;
  s.loadLayer(plots);
  return s;
}

// Both points go in before applyScale, because the factor is the entered feet divided by the
// pixels between them: 50 / 100 = 0.5. None of these three calls leaves an undo record, which the
// refusal tests rely on when they expect an empty undo history.
MapMeasureState scaled(const QList<Plot>& plots) {
  MapMeasureState s = withPlots(plots);
  s.placeScalePoint(true, {0, 0});
  s.placeScalePoint(false, {100, 0});
  EXPECT_TRUE(s.applyScale(50));  // 0.5 ft per pixel
  return s;
}

// One row of the undo table. The steps are functions rather than ready values, so each run starts
// from a freshly built state.
struct EditCase {
  const char* name;
  std::function<MapMeasureState()> setup;
  // Returns true when the edit was made, otherwise the test stops there. setSideLength returns a
  // refusal instead, so its row negates the result.
  std::function<bool(MapMeasureState&)> edit;
  std::function<void(const MapMeasureState&)> after;  // what the edit must have done
  // Undoing a close or an insertion into a plot gives the plots back; the working points stay as
  // the undo leaves them (empty, or the plot's working copy).
  bool undoRestoresWorkingPoints = true;
};

// GoogleTest picks this up by argument lookup and shows the case name; without it the parameter
// would be printed as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase kEditCases[] = {
    {"add working point",
     [] {
       // One point is already there, so undo has to take back just the last one and not empty the
       // drawing.
       MapMeasureState s;
       s.addWorkingPoint({1, 1});
       return s;
     },
     [](MapMeasureState& s) { return s.addWorkingPoint({50, 60}); },
     [](const MapMeasureState& s) {
       EXPECT_EQ(s.points(), (Plot{{1, 1}, {50, 60}}));
       // An added point becomes the selected one, here index 1.
       EXPECT_EQ(s.selectedPointIndex(), 1);
     }},
    {"close plot",
     [] {
       MapMeasureState s;
       for (const QPointF& p : kSquare) s.addWorkingPoint(p);
       return s;
     },
     [](MapMeasureState& s) { return s.closePlot(); },
     [](const MapMeasureState& s) {
       // Closing turns the drawn points into a plot in the same order and leaves the working list
       // empty for the next drawing.
       EXPECT_EQ(s.plots(), QList<Plot>{kSquare});
       EXPECT_TRUE(s.points().isEmpty());
     },
     false},
    {"insert vertex at a plot's midpoint",
     [] { return withPlots({kSquare, kNeighbour}); },
     [](MapMeasureState& s) { return s.insertVertex(1, 1, {150, 0}); },
     [](const MapMeasureState& s) {
       // The second argument is the index the new vertex takes: (150, 0) goes in at 1 and the old
       // vertex 1 moves to 2.
       EXPECT_EQ(s.plots()[1], (Plot{{100, 0}, {150, 0}, {200, 0}, {200, 100}, {100, 100}}));
       // The insertion also selects the plot, which fills the working points with a copy of it.
       // They were empty before the edit, so this row cannot expect them back after undo.
       EXPECT_EQ(s.points(), s.plots()[1]);
       EXPECT_EQ(s.selectedPlotIndex(), 1);
       EXPECT_EQ(s.selectedPointIndex(), 1);
     },
     false},
    {"insert vertex into the working points",
     [] {
       // No plot is loaded here: an insertion without a plot index goes into the open drawing, and
       // undo must restore those points exactly.
       MapMeasureState s;
       s.addWorkingPoint({0, 0});
       s.addWorkingPoint({10, 0});
       return s;
     },
     [](MapMeasureState& s) { return s.insertVertex(std::nullopt, 1, {5, 0}); },
     [](const MapMeasureState& s) { EXPECT_EQ(s.points(), (Plot{{0, 0}, {5, 0}, {10, 0}})); }},
    {"move a corner shared by two plots",
     [] {
       MapMeasureState s = withPlots({kSquare, kNeighbour});
       // moveVertex gets only a vertex index, so the plot must be selected first. Vertex 1 is the
       // shared corner (100, 0).
       s.selectPlot(0, 1);
       return s;
     },
     [](MapMeasureState& s) { return s.moveVertex(1, {110, -5}); },
     [](const MapMeasureState& s) {
       EXPECT_EQ(s.plots()[0][1], QPointF(110, -5));
       // Plots are plain lists of points, so equal coordinates are all that ties the corners
       // together. Vertex 0 of the neighbour lay at (100, 0) too and has to move along, or a gap
       // would open between the plots.
       EXPECT_EQ(s.plots()[1][0], QPointF(110, -5));
       EXPECT_EQ(s.points()[1], QPointF(110, -5));
     }},
    {"drag a vertex in steps, recorded once at its end",
     [] {
       MapMeasureState s = withPlots({kSquare});
       s.selectPlot(0, 2);
       return s;
     },
     [](MapMeasureState& s) {
       // The last argument, false, moves the vertex without a record, as for the steps of a drag
       // still under way.
       s.moveVertex(2, {101, 101}, false);
       s.moveVertex(2, {120, 130}, false);
       // The end of the drag is told where the vertex started, so its single record leads from
       // (120, 130) straight back to (100, 100) and not to the step at (101, 101). A history size
       // of 1 proves that the steps left nothing behind.
       return s.finishVertexDrag(2, {100, 100}) && s.undoStack().size() == 1;
     },
     [](const MapMeasureState& s) { EXPECT_EQ(s.plots()[0][2], QPointF(120, 130)); }},
    {"side length, both ends, shared corner follows",
     [] { return scaled({kSquare, kNeighbour}); },
     [](MapMeasureState& s) {
       // The right side of the square: 100 px = 50 ft; made 25 ft keeping its midpoint.
       return !s.setSideLength(*s.measurement(0, 1), Mode::Both, 25);
     },
     [](const MapMeasureState& s) {
       // 25 ft / 0.5 ft per pixel = 50 pixels, so the ends land 25 pixels to either side of the
       // midpoint (100, 50).
       EXPECT_EQ(s.plots()[0][1], QPointF(100, 25));
       EXPECT_EQ(s.plots()[0][2], QPointF(100, 75));
       // Both ends of this side are shared, so vertices 0 and 3 of the neighbour follow.
       EXPECT_EQ(s.plots()[1][0], QPointF(100, 25));
       EXPECT_EQ(s.plots()[1][3], QPointF(100, 75));
       EXPECT_EQ(s.scaleFactor(), 0.5);
     }},
    {"move a scale point",
     [] { return scaled({}); },
     [](MapMeasureState& s) { return s.moveScalePoint(false, {200, 0}); },
     [](const MapMeasureState& s) {
       // Unlike the first placing of the points in scaled(), this move is recorded and can be
       // undone.
       EXPECT_EQ(s.scalePointB(), QPointF(200, 0));
       EXPECT_EQ(s.scaleFactor(), 0.5);  // moving a point never changes the scale
     }},
    {"remove a vertex of the selected plot",
     [] {
       MapMeasureState s = withPlots({kSquare, kNeighbour});
       s.selectPlot(1, 2);
       return s;
     },
     [](MapMeasureState& s) { return s.removeVertex(2); },
     [](const MapMeasureState& s) {
       EXPECT_EQ(s.plots()[1], (Plot{{100, 0}, {200, 0}, {100, 100}}));
       EXPECT_EQ(s.points(), s.plots()[1]);
       // Index 2 now names (100, 100), the vertex after the removed one, so keeping the selection
       // would silently point at another corner.
       EXPECT_FALSE(s.selectedPointIndex());
     }},
    {"remove a working point",
     [] {
       MapMeasureState s;
       // With no plot selected, removeVertex works on the open drawing.
       for (const QPointF& p : kSquare) s.addWorkingPoint(p);
       return s;
     },
     [](MapMeasureState& s) { return s.removeVertex(0); },
     [](const MapMeasureState& s) { EXPECT_EQ(s.points(), kSquare.mid(1)); }},
    {"clear the selected plot",
     [] {
       MapMeasureState s = withPlots({kSquare, kNeighbour});
       // Selecting fills the working points with kSquare, so after undo the snapshot matches only
       // if that copy is back as well.
       s.selectPlot(0);
       return s;
     },
     [](MapMeasureState& s) { return s.clearSelectedPlot(); },
     [](const MapMeasureState& s) {
       EXPECT_EQ(s.plots(), QList<Plot>{kNeighbour});
       // kNeighbour has moved up to index 0, so a selection left at 0 would now name the wrong
       // plot.
       EXPECT_FALSE(s.selectedPlotIndex());
     }},
    {"clear all plots",
     [] { return withPlots({kSquare, kNeighbour}); },
     [](MapMeasureState& s) { return s.clearAllPlots(); },
     [](const MapMeasureState& s) { EXPECT_TRUE(s.plots().isEmpty()); }},
};

class EditActions : public ::testing::TestWithParam<EditCase> {};

// The second undo shows that redo put back a record that can itself be undone.
TEST_P(EditActions, UndoRestoresAndRedoReappliesEachEdit) {
  const EditCase& c = GetParam();
  MapMeasureState s = c.setup();
  const Snapshot before = snap(s);
  ASSERT_TRUE(c.edit(s));
  c.after(s);
  const Snapshot after = snap(s);
  // Guards the comparisons below: if the edit changed nothing, they would hold even with an undo
  // that does nothing.
  ASSERT_NE(before, after);

  // For rows that do not promise the working points back, the earlier ones are copied in, so that
  // the comparison covers the plots and the scale only.
  const auto undone = [&](Snapshot now) {
    if (!c.undoRestoresWorkingPoints) now.points = before.points;
    return now;
  };
  ASSERT_TRUE(s.undo());
  EXPECT_EQ(undone(snap(s)), before);
  ASSERT_TRUE(s.redo());
  // Redo gets no such allowance: the working points must match as well.
  EXPECT_EQ(snap(s), after);
  ASSERT_TRUE(s.undo());
  EXPECT_EQ(undone(snap(s)), before);
}

INSTANTIATE_TEST_SUITE_P(Map, EditActions, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "close plot" becomes "closeplot". Case names must still differ once
                           // other characters are dropped, as test names have to be unique.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(MapHistory, EmptyHistoryDoesNothingAndANewEditEmptiesRedo) {
  MapMeasureState s;
  EXPECT_FALSE(s.undo());
  EXPECT_FALSE(s.redo());
  s.addWorkingPoint({1, 1});
  s.addWorkingPoint({2, 2});
  // Moves the record of (2, 2) to the redo history, where the next added point must drop it.
  s.undo();
  EXPECT_EQ(s.redoStack().size(), 1);
  s.addWorkingPoint({3, 3});
  EXPECT_TRUE(s.redoStack().isEmpty());
  EXPECT_FALSE(s.redo());
}

// A point undone before the close named an index of a drawing that is now a plot: redoing it would
// start a stray drawing, so the close empties the redo history like any other edit.
TEST(MapHistory, ClosingEmptiesTheRedoOfTheDrawingItEnds) {
  MapMeasureState s;
  for (const QPointF& p : kSquare) s.addWorkingPoint(p);
  s.undo();  // the fourth point
  // Three points remain, which is enough for a plot.
  ASSERT_TRUE(s.closePlot());
  EXPECT_EQ(s.plots(), QList<Plot>{kSquare.mid(0, 3)});
  EXPECT_TRUE(s.redoStack().isEmpty());
  EXPECT_FALSE(s.redo());
  EXPECT_TRUE(s.points().isEmpty());
}

TEST(MapHistory, PlotClosedUndoneAndRedoneIsThereOnce) {
  MapMeasureState s;
  for (const QPointF& p : kSquare) s.addWorkingPoint(p);
  s.closePlot();
  s.undo();
  EXPECT_TRUE(s.plots().isEmpty());
  s.redo();
  s.redo();  // nothing left to redo
  // Comparing with a list of exactly one plot also catches a redo that adds the same plot twice.
  EXPECT_EQ(s.plots(), QList<Plot>{kSquare});
}

TEST(MapHistory, AVertexDeletedAndUndoneIsBackAtItsIndexInTheWorkingCopy) {
  MapMeasureState s = withPlots({kSquare});
  s.selectPlot(0, 2);
  s.removeVertex(2);
  s.undo();
  // The plot and its working copy are separate lists, and (100, 100) must return at index 2 in
  // both. Appended at the end instead, it would make the outline cross itself.
  EXPECT_EQ(s.plots()[0], kSquare);
  EXPECT_EQ(s.points(), kSquare);
}

TEST(MapHistory, UndoOfASideLengthClearsTheSelectedVertex) {
  MapMeasureState s = scaled({kSquare});
  s.selectPlot(0, 1);
  // 100 ft / 0.5 = 200 pixels, and MoveSecond keeps (0, 0), so vertex 1 moves out to (200, 0).
  ASSERT_FALSE(s.setSideLength(*s.measurement(0, 0), Mode::MoveSecond, 100));
  EXPECT_EQ(s.plots()[0][1], QPointF(200, 0));
  EXPECT_EQ(s.selectedPointIndex(), 1);  // a change leaves the selection alone
  s.undo();
  EXPECT_EQ(s.plots()[0], kSquare);
  EXPECT_EQ(s.points(), kSquare);
  EXPECT_FALSE(s.selectedPointIndex());
}

// Indices recorded on one layer would name other plots on the next: a switch empties the history.
TEST(MapHistory, LayerSwitchAndOpenEmptyHistoryAndSelection) {
  MapMeasureState s = withPlots({kSquare, kNeighbour});
  // The steps up to the undo set a selection, a pick and a redo record, so that loadLayer has
  // something to empty.
  s.selectPlot(1, 0);
  s.togglePlotPick(1);
  s.moveVertex(0, {105, 0});
  s.undo();
  s.loadLayer({kNeighbour});
  EXPECT_TRUE(s.undoStack().isEmpty());
  EXPECT_TRUE(s.redoStack().isEmpty());
  EXPECT_FALSE(s.selectedPlotIndex());
  EXPECT_FALSE(s.selectedPointIndex());
  EXPECT_TRUE(s.selectedPlotIndices().isEmpty());
  EXPECT_FALSE(s.redo());
  EXPECT_EQ(s.plots(), QList<Plot>{kNeighbour});
}

// An action whose plot no longer holds what it recorded changes nothing.
TEST(MapHistory, AStaleActionLeavesOtherPlotsAlone) {
  MapMeasureState s = withPlots({kSquare});
  s.selectPlot(0, 0);
  s.moveVertex(0, {-10, -10});
  s.undo();
  // The redo names vertex 0 of plot 0 at (0, 0); that vertex is moved by hand meanwhile without a record.
  s.moveVertex(0, {-20, -20}, false);
  const QList<Plot> before = s.plots();
  // Carrying out the record would put the vertex at (-10, -10), over the position set by hand.
  s.redo();
  EXPECT_EQ(s.plots(), before);
}

TEST(MapSelection, ClearedWhenItsPlotGoes) {
  MapMeasureState s;
  for (const QPointF& p : kSquare) s.addWorkingPoint(p);
  s.closePlot();
  s.selectPlot(0, 3);
  s.togglePlotPick(0);
  s.undo();  // takes the plot away
  EXPECT_FALSE(s.selectedPlotIndex());
  EXPECT_FALSE(s.selectedPointIndex());
  // Undoing the close does not reopen the drawing here, and the copy that selectPlot made must go
  // along with the plot.
  EXPECT_TRUE(s.points().isEmpty());
  EXPECT_TRUE(s.selectedPlotIndices().isEmpty());
}

TEST(MapSelection, FollowsItsPlotWhenAnEarlierPlotIsClearedAndRestored) {
  MapMeasureState s = withPlots({kSquare, kNeighbour});
  s.togglePlotPick(1);
  s.selectPlot(0);
  s.clearSelectedPlot();
  EXPECT_EQ(s.selectedPlotIndices(), QList<int>{0});  // kNeighbour moved up
  s.undo();
  EXPECT_EQ(s.selectedPlotIndex(), 0);  // the restored plot, selected as it was
  EXPECT_EQ(s.points(), kSquare);
  // The restored plot goes back in at index 0, which pushes kNeighbour and its pick from 0 to 1
  // again.
  EXPECT_EQ(s.selectedPlotIndices(), QList<int>{1});
}

TEST(MapClears, ClearAllLeavesOnlyItsOwnUndo) {
  MapMeasureState s = withPlots({kSquare});
  s.selectPlot(0, 0);
  s.moveVertex(0, {1, 1});
  s.undo();
  // The undone move is dropped as well and the clear becomes the only record, so one undo brings
  // the square back and a second finds nothing.
  s.clearAllPlots();
  EXPECT_EQ(s.undoStack().size(), 1);
  EXPECT_TRUE(s.redoStack().isEmpty());
  s.undo();
  EXPECT_EQ(s.plots(), QList<Plot>{kSquare});
  EXPECT_FALSE(s.undo());
}

TEST(MapInput, PointsThatAreNotFiniteAreRefusedEverywhere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Covers a bad x, a bad y and both at once, since checking one coordinate alone would let the
  // others through.
  for (const QPointF bad : {QPointF(nan, 1), QPointF(1, inf), QPointF(-inf, nan)}) {
    MapMeasureState s = scaled({kSquare});
    const QList<Plot> plots = s.plots();
    EXPECT_FALSE(s.addWorkingPoint(bad));
    EXPECT_FALSE(s.insertVertex(0, 1, bad));
    EXPECT_FALSE(s.placeScalePoint(true, bad));
    EXPECT_FALSE(s.moveScalePoint(false, bad));
    // A vertex can only be moved in a selected plot, so without this the two refusals below would
    // not be owed to the bad point.
    s.selectPlot(0, 0);
    EXPECT_FALSE(s.moveVertex(0, bad));
    EXPECT_FALSE(s.finishVertexDrag(0, bad));
    EXPECT_EQ(s.plots(), plots);
    EXPECT_TRUE(s.undoStack().isEmpty());
    // A refused distance must leave the scale already in use as it was.
    EXPECT_FALSE(s.applyScale(nan));
    EXPECT_FALSE(s.applyScale(inf));
    EXPECT_EQ(s.scaleFactor(), 0.5);
  }
  MapMeasureState loaded;
  // One bad corner discards its whole plot, as dropping just the corner would change the shape.
  // The second list holds the working points, where the infinite one is dropped too.
  loaded.loadLayer({kSquare, {{nan, 0}, {1, 1}, {2, 0}}}, {{inf, 0}});
  EXPECT_EQ(loaded.plots(), QList<Plot>{kSquare});
  EXPECT_TRUE(loaded.points().isEmpty());
  // Loaded values are checked as well: the factor, the first point and the distance of -2 must all
  // come out unset.
  loaded.loadScale(nan, QPointF(inf, 0), QPointF(1, 1), -2);
  EXPECT_FALSE(loaded.scaleFactor());
  EXPECT_FALSE(loaded.scalePointA());
  EXPECT_FALSE(loaded.realScaleDistanceFeet());
}

TEST(MapScale, BothPointsEqualGiveNoScale) {
  MapMeasureState s;
  s.placeScalePoint(true, {10, 10});
  s.placeScalePoint(false, {10, 10});
  // The points are 0 pixels apart, so dividing 50 by that distance gives no usable factor.
  EXPECT_FALSE(s.applyScale(50));
  EXPECT_FALSE(s.scaleFactor());
}

TEST(MapSideLength, RefusalsLeaveThePlotsAndHistoryAlone) {
  using zemlora::SideLengthRule::Refusal;
  // Side 0 has both ends at (0, 0), so it has no direction along which a new length could be laid.
  const Plot withCoincident{{0, 0}, {0, 0}, {50, 50}};
  struct Case {
    const char* name;
    bool scale;
    double feet;
    Refusal expected;
  } cases[] = {
      {"no scale", false, 10, Refusal::NoScale},
      {"zero", true, 0, Refusal::NotPositive},
      {"negative", true, -5, Refusal::NotPositive},
      {"not a number", true, std::nan(""), Refusal::NotANumber},
      {"infinite", true, HUGE_VAL, Refusal::NotANumber},
      {"too long for the plan", true, 1e308, Refusal::TooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapMeasureState s = c.scale ? scaled({kSquare}) : withPlots({kSquare});
    // At 1e-300 ft per pixel, 1e308 ft would need 1e608 pixels, far beyond what a double can hold.
    // The name is wrapped in a std::string so that the text is compared and not the pointer.
    if (c.name == std::string("too long for the plan")) s.loadScale(1e-300, {}, {}, {});
    EXPECT_EQ(s.setSideLength(*s.measurement(0, 0), Mode::Both, c.feet), c.expected);
    EXPECT_EQ(s.plots(), QList<Plot>{kSquare});
    EXPECT_TRUE(s.undoStack().isEmpty());
  }
  MapMeasureState s = scaled({withCoincident});
  EXPECT_EQ(s.setSideLength(*s.measurement(0, 0), Mode::MoveSecond, 10), Refusal::CoincidentEnds);
  // A measurement names its side by index. This one asks for plot 3 while only plot 0 exists, so
  // it must be refused before any lookup.
  EXPECT_EQ(s.setSideLength({3, 0, 1, 0}, Mode::MoveSecond, 10), Refusal::NoSuchSide);
  EXPECT_EQ(s.plots(), QList<Plot>{withCoincident});
}

TEST(MapSideLength, EachModeKeepsItsEnd) {
  struct Case {
    Mode mode;
    QPointF p1, p2;
  } cases[] = {
      {Mode::MoveSecond, {0, 0}, {60, 0}},  // 30 ft at 0.5 ft per pixel = 60 px
      {Mode::MoveFirst, {40, 0}, {100, 0}},
      {Mode::Both, {20, 0}, {80, 0}},
  };
  // The side shrinks from 100 to 60 pixels: the single-end modes pull one end in by 40, and Both
  // pulls each end in by 20.
  for (const Case& c : cases) {
    MapMeasureState s = scaled({kSquare});
    ASSERT_FALSE(s.setSideLength(*s.measurement(0, 0), c.mode, 30));
    EXPECT_EQ(s.plots()[0][0], c.p1);
    EXPECT_EQ(s.plots()[0][1], c.p2);
  }
}

}  // namespace

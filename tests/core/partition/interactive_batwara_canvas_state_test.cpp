/*
 * Plays a user's session on the partition canvas: adding, removing, locking, nudging and dragging
 * cut lines over a plot, with undo and redo. Gestures are given in screen pixels, so tests turn
 * plot points into pixels with worldToScreenPublic and a fixed canvas size. Edits recompute the
 * pieces and emit signals, and spies count these to tell a real change from a call that did
 * nothing. Most tests use a 100 ft square, whose piece areas and bounds can be worked out by hand.
 * Other tests cover warnings on incomplete lines, point names, non-finite input and keyboard
 * selection.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/partition/batwara_project.h"
#include "core/partition/interactive_batwara_canvas_state.h"

using zemlora::BatwaraProject;
using zemlora::CutLine;
using zemlora::InteractiveBatwaraCanvasState;
using Handle = InteractiveBatwaraCanvasState::DragHandle;
using Polygon = zemlora::geometry::Polygon;

namespace {

// Anticlockwise, with an area of 10000, so the areas of the pieces must add up to that.
const Polygon kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const QSizeF kCanvas(400, 400);  // the square fills 340 px: 3.4 px a foot, (0,0) at (30, 370)

// Takes the first argument of the latest emission; the spy must hold at least one.
QList<double> lastAreas(const QSignalSpy& spy) { return spy.last().at(0).value<QList<double>>(); }

// Lines are put in directly, so a test can set up incomplete, locked or no lines without going
// through the canvas.
BatwaraProject projectWith(QList<CutLine> lines) {
  BatwaraProject project = BatwaraProject::create(kSquare, 1);
  project.cutLines = std::move(lines);
  return project;
}

TEST(CanvasState, StartsWithOneLineDownTheMiddleAndNoPieces) {
  InteractiveBatwaraCanvasState state(kSquare);
  ASSERT_EQ(state.cutLines().size(), 1);
  // The line overhangs the box by 5 % of its height at both ends: 100 + 5 and 0 - 5.
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(50, 105));
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(50, -5));
  EXPECT_FALSE(state.cutLines()[0].locked);
  // Pieces are not computed on construction; they appear after the first edit or load.
  EXPECT_TRUE(state.pieces().isEmpty());
  EXPECT_EQ(state.selectedLineIndex(), 0);
  EXPECT_FALSE(state.activeHandle());
}

TEST(CanvasState, AnAddedLineLiesBesideTheLastAndThePiecesFollowTheLines) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy areas(&state, &InteractiveBatwaraCanvasState::areasChanged);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  state.addCutLine();
  ASSERT_EQ(state.cutLines().size(), 2);
  EXPECT_EQ(state.cutLines()[1].p1, QPointF(70, 105));  // perimeter 400 → 20 ft to the left of p1→p2
  EXPECT_EQ(state.cutLines()[1].p2, QPointF(70, -5));
  EXPECT_EQ(state.selectedLineIndex(), 1);
  ASSERT_EQ(areas.size(), 1);
  // With cuts at x = 50 and x = 70 the strips are 30, 20 and 50 ft wide and 100 ft high.
  EXPECT_EQ(lastAreas(areas), (QList<double>{3000, 2000, 5000}));
  EXPECT_EQ(state.pieceAreas(), lastAreas(areas));
  // Added lines reach the file like moves do.
  EXPECT_EQ(changed.size(), 1);
}

TEST(CanvasState, TheNewLineOffsetIsFiveToFiveHundredFeet) {
  struct Case {
    double side;
    double offset;
  };
  // The offset is a twentieth of the perimeter, held between 5 and 500. Side 10 gives 40 / 20 = 2,
  // raised to 5; side 100 gives 20; side 3000 gives 600, lowered to 500.
  for (const Case c : {Case{10, 5}, Case{100, 20}, Case{3000, 500}}) {
    InteractiveBatwaraCanvasState state({{0, 0}, {c.side, 0}, {c.side, c.side}, {0, c.side}});
    state.addCutLine();
    EXPECT_DOUBLE_EQ(state.cutLines()[1].p1.x() - state.cutLines()[0].p1.x(), c.offset) << c.side;
  }
}

TEST(CanvasState, RemovingKeepsTheLastLineAndSelectsTheOneBefore) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  // Refusing to remove the only line must leave no undo step and no signal.
  state.removeCutLine();
  EXPECT_EQ(state.cutLines().size(), 1);
  EXPECT_FALSE(state.canUndo());
  EXPECT_EQ(changed.size(), 0);

  state.addCutLine();
  state.addCutLine();
  state.loadFromProject(projectWith(state.cutLines()));  // selects line 0
  // The lines lie at x = 50, 70 and 90. Removing the first moves the one at 70 into index 0, which
  // stays selected.
  state.removeCutLine();
  EXPECT_EQ(state.cutLines().size(), 2);
  EXPECT_EQ(state.selectedLineIndex(), 0);
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(70, 105));
  // Tapping an end selects its line, which is how the test reaches index 1.
  state.tapAt(state.worldToScreenPublic(state.cutLines()[1].p1, kCanvas), kCanvas);
  ASSERT_EQ(state.selectedLineIndex(), 1);
  state.removeCutLine();
  EXPECT_EQ(state.selectedLineIndex(), 0);
  EXPECT_EQ(changed.size(), 4);  // two adds, two removals
}

TEST(CanvasState, NudgesMoveTheActiveEndWithinTheBoundsAndSkipLockedLines) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  // A line is selected from the start, but a nudge also needs an active end.
  state.nudgeSelectedPoint({1, 0});  // no active end yet
  EXPECT_EQ(changed.size(), 0);
  EXPECT_FALSE(state.canUndo());

  state.tapAt(state.worldToScreenPublic({50, -5}, kCanvas), kCanvas);
  EXPECT_EQ(state.activeHandle(), Handle::P2);
  state.nudgeSelectedPoint({2.5, 0});
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(52.5, -5));
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(state.pieces().size(), 2);

  // The end already sits on the lower bound, so this moves nothing; the next nudge is cut from
  // 1052.5 to 105.
  state.nudgeSelectedPoint({0, -1000});
  state.nudgeSelectedPoint({1000, 0});
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(105, -5));  // 5 % beyond the box
  // Non-finite steps must be dropped, since clamping alone would not keep a NaN out of the line.
  state.nudgeSelectedPoint({std::numeric_limits<double>::quiet_NaN(), 0});
  state.nudgeSelectedPoint({std::numeric_limits<double>::infinity(), 0});
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(105, -5));

  state.toggleLockSelectedLine();
  EXPECT_TRUE(state.isSelectedLineLocked());
  state.undo();  // the lock
  state.toggleLockSelectedLine();
  // Counted after the second lock, so any further signal would come from the nudge.
  const int before = changed.size();
  state.nudgeSelectedPoint({-1, 0});
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(105, -5));
  EXPECT_EQ(changed.size(), before);
  state.undo();  // undoes the lock, not a nudge that never happened
  EXPECT_FALSE(state.isSelectedLineLocked());
}

TEST(CanvasState, UndoAndRedoRestoreLinesLocksAndSelection) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  state.toggleLockSelectedLine();  // line 0 locked
  state.addCutLine();              // line 1, selected
  // Makes the first end active for the nudge; the tap itself adds no undo step, as the undos below
  // show.
  state.tapAt(state.worldToScreenPublic({70, 105}, kCanvas), kCanvas);
  state.nudgeSelectedPoint({0, -3});
  EXPECT_EQ(state.cutLines()[1].p1, QPointF(70, 102));

  state.undo();
  EXPECT_EQ(state.cutLines()[1].p1, QPointF(70, 105));
  // A step restores the whole set of lines, so undoing the nudge must keep the lock on the other
  // line.
  EXPECT_TRUE(state.cutLines()[0].locked);
  state.redo();
  EXPECT_EQ(state.cutLines()[1].p1, QPointF(70, 102));
  EXPECT_TRUE(state.cutLines()[0].locked);
  state.undo();
  state.undo();
  EXPECT_EQ(state.cutLines().size(), 1);
  EXPECT_EQ(state.selectedLineIndex(), 0);
  state.undo();
  EXPECT_FALSE(state.cutLines()[0].locked);
  state.undo();  // nothing left: nothing happens
  EXPECT_FALSE(state.canUndo());
  EXPECT_TRUE(state.canRedo());

  // A new change ends the redo history.
  state.addCutLine();
  EXPECT_FALSE(state.canRedo());
  // Three edits, five undos or redos that did something, and the last add. The undo on an empty
  // history emits nothing.
  EXPECT_EQ(changed.size(), 3 + 5 + 1);
}

TEST(CanvasState, ALoadKeepsTheHistorySoUndoReturnsToTheLinesBefore) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy areas(&state, &InteractiveBatwaraCanvasState::areasChanged);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  state.addCutLine();
  BatwaraProject project = projectWith({CutLine{{-5, 50}, {105, 50}, true}});
  // The load replaces the lines but adds no undo step of its own. The undo below therefore goes
  // back past the add to the single starting line, not to the two lines shown just before the
  // load.
  state.loadFromProject(project);
  EXPECT_EQ(changed.size(), 1);  // a load is no edit
  // The horizontal cut at y = 50 halves the square; the load recomputes the areas although it does
  // not count as a change.
  EXPECT_EQ(lastAreas(areas), (QList<double>{5000, 5000}));
  project.cutLines[0].p1 = QPointF(0, 0);  // the canvas holds copies
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(-5, 50));
  state.undo();
  EXPECT_EQ(state.cutLines().size(), 1);
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(50, 105));
}

TEST(CanvasState, AnEmptyProjectCanStillBeCut) {
  InteractiveBatwaraCanvasState state(kSquare);
  state.loadFromProject(projectWith({}));
  EXPECT_TRUE(state.cutLines().isEmpty());
  EXPECT_TRUE(state.canAddNewCutLine());
  // With no line to act on, both calls must do nothing and must not index into the empty list.
  state.nudgeSelectedPoint({1, 1});
  state.toggleLockSelectedLine();
  EXPECT_FALSE(state.isSelectedLineLocked());
  state.tryAddCutLine();
  ASSERT_EQ(state.cutLines().size(), 1);
  // There is no last line to lie beside, so the new one takes the middle position a fresh canvas
  // starts with.
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(50, 105));
  EXPECT_EQ(state.pieceAreas(), (QList<double>{5000, 5000}));
  state.undo();
  EXPECT_TRUE(state.cutLines().isEmpty());
}

TEST(CanvasState, AnIncompleteLineBlocksAddingAndFlashesWithAWarning) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy messages(&state, &InteractiveBatwaraCanvasState::message);
  state.tapAt(state.worldToScreenPublic({50, -5}, kCanvas), kCanvas);
  // Moves the end from y = -5 to y = 50, so the line now crosses only the top edge. A complete
  // line needs two touch points.
  state.nudgeSelectedPoint({0, 55});  // now ends inside the plot: one touch
  EXPECT_FALSE(state.canAddNewCutLine());
  EXPECT_EQ(state.findInvalidLineIndex(), 0);
  EXPECT_TRUE(state.isWatchdogRunning());

  // While validation is suspended, an attempt to add shows neither message nor flash.
  state.suspendValidation();
  state.tryAddCutLine();
  EXPECT_EQ(messages.size(), 0);
  EXPECT_FALSE(state.showInvalidFlash());
  state.resumeValidation();

  state.tryAddCutLine();
  EXPECT_EQ(state.cutLines().size(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Complete this cut first"));
  EXPECT_EQ(messages[0][1].toInt(), 2000);
  EXPECT_TRUE(state.showInvalidFlash());
  EXPECT_EQ(state.invalidLineIndex(), 0);

  state.setShown(false);  // a view that has gone warns no more
  state.triggerInvalidLineWarning();
  EXPECT_EQ(messages.size(), 1);
  state.setShown(true);

  // Takes the end back to y = -5. Completing the line must clear the flash, the marked index and
  // the watchdog together.
  state.nudgeSelectedPoint({0, -55});  // complete again: the warning ends
  EXPECT_TRUE(state.canAddNewCutLine());
  EXPECT_FALSE(state.isWatchdogRunning());
  EXPECT_FALSE(state.showInvalidFlash());
  EXPECT_FALSE(state.invalidLineIndex());
}

TEST(CanvasState, TheFlashEndsAfterTwoSeconds) {
  InteractiveBatwaraCanvasState state(kSquare);
  // Starts in the middle of the plot and leaves through the top: one touch point.
  state.loadFromProject(projectWith({CutLine{{50, 50}, {50, 120}, false}}));
  state.triggerInvalidLineWarning();
  EXPECT_TRUE(state.showInvalidFlash());
  QElapsedTimer clock;
  clock.start();
  // qWaitFor keeps the event loop running, without which the timer could not fire. The lower limit
  // of 1800 ms leaves room for timer tolerance and for the clock starting after the flash.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !state.showInvalidFlash(); }, 4000));
  EXPECT_GE(clock.elapsed(), 1800);
  // Only the flash ends; the line is still incomplete, so it stays marked.
  EXPECT_EQ(state.invalidLineIndex(), 0);
}

TEST(CanvasState, ALineTouchingTheBoundaryOnceAndAnotherLineIsComplete) {
  InteractiveBatwaraCanvasState state(kSquare);
  // The second line enters at the left edge and meets the first at (50,50), which makes two touch
  // points. The stretch from x = 50 to 60 ends inside a piece and splits nothing, so there are
  // three pieces.
  state.loadFromProject(projectWith({CutLine{{50, -5}, {50, 105}, false}, CutLine{{-5, 50}, {60, 50}, false}}));
  EXPECT_TRUE(state.canAddNewCutLine());
  EXPECT_EQ(state.pieceAreas().size(), 3);
}

TEST(CanvasState, PointsAreNamedFromTheBottomLeftCornerThenTheCuts) {
  struct Case {
    const char* what;
    Polygon polygon;
  };
  // The same square in three forms: names must not depend on the starting corner, the direction or
  // a repeated closing point.
  for (const Case& c : {Case{"square", kSquare}, Case{"closing repeat", kSquare + Polygon{{0, 0}}},
                        Case{"clockwise from another corner", {{100, 100}, {100, 0}, {0, 0}, {0, 100}}}}) {
    InteractiveBatwaraCanvasState state(c.polygon);
    const auto named = state.getNamedPoints();
    QStringList got;
    for (const auto& n : named) got << QStringLiteral("%1(%2,%3)").arg(n.name).arg(n.point.x()).arg(n.point.y());
    // Corners run anticlockwise from the bottom left. The cut's hits follow from the bottom up,
    // although its first end is at the top.
    EXPECT_EQ(got, (QStringList{"a(0,0)", "b(100,0)", "c(100,100)", "d(0,100)", "e(50,0)", "f(50,100)"})) << c.what;
  }
  EXPECT_EQ(zemlora::PartitionPointNames::label(25), QStringLiteral("z"));
  EXPECT_EQ(zemlora::PartitionPointNames::label(26), QStringLiteral("a1"));
  EXPECT_EQ(zemlora::PartitionPointNames::label(51), QStringLiteral("z1"));
  EXPECT_EQ(zemlora::PartitionPointNames::label(52), QStringLiteral("a2"));
}

TEST(CanvasState, ACrossingIsNamedOnceAndPointsWithinHalfAFootAreOne) {
  InteractiveBatwaraCanvasState state(kSquare);
  // The first and third cuts lie 0.3 ft apart, so their edge hits merge in pairs, as do their
  // crossings with the second cut.
  state.loadFromProject(projectWith({CutLine{{50, -5}, {50, 105}, false}, CutLine{{-5, 50}, {105, 50}, false},
                                     CutLine{{50.3, -5}, {50.3, 105}, false}}));
  QStringList names;
  for (const auto& n : state.getNamedPoints()) names << n.name;
  // 4 corners, the first cut's two hits, the second's two hits and the crossing; the third cut's
  // points lie within half a foot of the first's.
  EXPECT_EQ(names.size(), 9);
  // Nothing is merged here, and a crossing counts for both of its lines: the first cut has 2 edge
  // hits and 1 crossing, the second 2 and 2, the third 2 and 1.
  EXPECT_EQ(state.collectAllTouchPoints().size(), 2 + 1 + 2 + 2 + 2 + 1);
}

TEST(CanvasState, DraggingMovesOnlyAGrabbedUnlockedEnd) {
  InteractiveBatwaraCanvasState state(kSquare);
  QSignalSpy changed(&state, &InteractiveBatwaraCanvasState::changed);
  QSignalSpy selection(&state, &InteractiveBatwaraCanvasState::selectionChanged);
  const QPointF end = state.worldToScreenPublic({50, 105}, kCanvas);

  state.beginDrag(end + QPointF(10, 10), kCanvas);  // 14 px away: grabbed
  EXPECT_EQ(state.dragHandle(), Handle::P1);
  EXPECT_EQ(selection.size(), 1);
  state.dragTo(state.worldToScreenPublic({30, 100}, kCanvas), kCanvas);
  // The end goes to the pointer itself; the 10 px by which the grab missed it is not carried
  // along.
  EXPECT_NEAR(state.cutLines()[0].p1.x(), 30, 1e-9);
  EXPECT_EQ(changed.size(), 1);
  // A NaN position is ignored: no move and no signal.
  state.dragTo(QPointF(std::nan(""), 0), kCanvas);
  EXPECT_EQ(changed.size(), 1);
  state.dragTo(QPointF(-10000, -10000), kCanvas);  // far off the canvas: held at the bounds
  // Screen y grows downwards, so far up and to the left means small x and large y: the corner (-5,
  // 105) of the bounds.
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(-5, 105));
  state.endDrag();
  EXPECT_FALSE(state.dragHandle());
  state.undo();
  // One undo takes back the whole drag, however many moves it had.
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(50, 105));

  // A locked line's end is picked by a tap but not dragged; the gesture still records a step.
  state.toggleLockSelectedLine();
  // Screen position of the unmoved end, which the undo above has restored.
  state.tapAt(end, kCanvas);
  EXPECT_EQ(state.activeHandle(), Handle::P1);
  const int steps = changed.size();
  state.beginDrag(end, kCanvas);
  EXPECT_FALSE(state.dragHandle());
  state.dragTo(end + QPointF(50, 0), kCanvas);
  EXPECT_EQ(state.cutLines()[0].p1, QPointF(50, 105));
  EXPECT_EQ(changed.size(), steps);

  // While panning, a drag does nothing at all.
  state.undo();
  // The first undo takes back the step recorded by the gesture on the locked line, this one the
  // lock itself.
  state.undo();  // back to unlocked
  ASSERT_FALSE(state.isSelectedLineLocked());
  state.setPanEnabled(true);
  // The undos left something to redo. Recording a new step would clear it, so this flag reveals
  // whether the drag touched the history.
  const bool hadRedo = state.canRedo();
  state.beginDrag(end, kCanvas);
  EXPECT_FALSE(state.dragHandle());
  EXPECT_EQ(state.canRedo(), hadRedo);
}

TEST(CanvasState, TappingATouchPointHighlightsItAndTappingAgainClearsIt) {
  InteractiveBatwaraCanvasState state(kSquare);
  const QPointF bottom = state.worldToScreenPublic({50, 0}, kCanvas);
  // Ten pixels above the touch point is 27 px from the line's end, which lies 5 ft, or 17 px,
  // below the edge. The tap is thus clearly meant for the touch point.
  state.tapAt(bottom + QPointF(0, -10), kCanvas);
  ASSERT_TRUE(state.highlightedTouchPoint());
  EXPECT_EQ(*state.highlightedTouchPoint(), QPointF(50, 0));
  state.tapAt(state.worldToScreenPublic({50, 100}, kCanvas), kCanvas);
  EXPECT_EQ(*state.highlightedTouchPoint(), QPointF(50, 100));
  state.tapAt(state.worldToScreenPublic({50, 100}, kCanvas), kCanvas);
  EXPECT_FALSE(state.highlightedTouchPoint());
  // Highlighting a point selects no plot.
  EXPECT_TRUE(state.getSelectedPlots().isEmpty());
}

TEST(CanvasState, PointsThatAreNotNumbersNeverReachTheFit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Dropping the two non-finite points leaves the plain square, so the fit must put (0,0) at (30,
  // 370) as usual.
  InteractiveBatwaraCanvasState state({{0, 0}, {nan, 5}, {100, 0}, {100, inf}, {100, 100}, {0, 100}});
  for (const QPointF& p : {QPointF(0, 0), QPointF(100, 100), QPointF(50, 50)}) {
    const QPointF at = state.worldToScreenPublic(p, kCanvas);
    EXPECT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()));
  }
  EXPECT_EQ(state.worldToScreenPublic({0, 0}, kCanvas), QPointF(30, 370));
  EXPECT_TRUE(std::isfinite(state.cutLines()[0].p1.x()));

  // No usable point remains, yet the mapping and the editing calls must still work with finite
  // numbers.
  InteractiveBatwaraCanvasState nothing({{nan, nan}, {inf, 0}});
  const QPointF at = nothing.worldToScreenPublic({0, 0}, kCanvas);
  EXPECT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()));
  nothing.addCutLine();
  nothing.tapAt({200, 200}, kCanvas);
  nothing.nudgeSelectedPoint({1, 1});
  for (const CutLine& line : nothing.cutLines()) EXPECT_TRUE(std::isfinite(line.p1.x()) && std::isfinite(line.p2.y()));
}

TEST(CanvasState, AllSplitPlotsKeepPiecesWithoutArea) {
  InteractiveBatwaraCanvasState state(kSquare);
  state.loadFromProject(projectWith({CutLine{{50, -5}, {50, 105}, false}}));
  // Compared with pieces(), so a filter on area added to one of them would show here.
  EXPECT_EQ(state.getAllSplitPlots().size(), state.pieces().size());
  EXPECT_GE(state.getAllSplitPlots().size(), 2);
}

// The keyboard walks the ends in order and lets the focus go past either end of the walk.
TEST(CanvasState, TheKeyboardStepsThroughTheLineEndsInOrder) {
  InteractiveBatwaraCanvasState state(kSquare);
  state.addCutLine();
  // The new line is selected: the walk starts at its first end.
  ASSERT_TRUE(state.selectNextEnd(true));
  EXPECT_EQ(state.selectedLineIndex(), 1);
  EXPECT_EQ(state.activeHandle(), Handle::P1);
  state.selectEnd(0, Handle::P1);
  // Attached after the starting end is set, so it counts only the steps of the walk.
  QSignalSpy selection(&state, &InteractiveBatwaraCanvasState::selectionChanged);
  using Step = std::pair<int, Handle>;
  // The start is entered by hand because the loop records an end only after moving to it.
  std::vector<Step> walked{{0, Handle::P1}};
  while (state.selectNextEnd(true)) walked.push_back({state.selectedLineIndex(), *state.activeHandle()});
  EXPECT_EQ(walked, (std::vector<Step>{{0, Handle::P1}, {0, Handle::P2}, {1, Handle::P1}, {1, Handle::P2}}));
  // Four ends take three moves; the failed step past the last one emits nothing.
  EXPECT_EQ(selection.size(), 3);
  ASSERT_TRUE(state.selectNextEnd(false));
  EXPECT_EQ(state.selectedLineIndex(), 1);
  EXPECT_EQ(state.activeHandle(), Handle::P1);

  // A selected end can be nudged at once, as after a tap.
  state.selectEnd(0, Handle::P2);
  state.nudgeSelectedPoint({1, 0});
  EXPECT_EQ(state.cutLines()[0].p2, QPointF(51, -5));
  state.selectEnd(0, Handle::P1);
  // False at the first end means there is nowhere further back, so the focus can leave the canvas.
  EXPECT_FALSE(state.selectNextEnd(false));
  state.selectEnd(7, Handle::P1);  // out of range: nothing
  EXPECT_EQ(state.selectedLineIndex(), 0);

  InteractiveBatwaraCanvasState empty(kSquare);
  empty.loadFromProject(projectWith({}));
  EXPECT_FALSE(empty.selectNextEnd(true));
  InteractiveBatwaraCanvasState fresh(kSquare);
  // With no active end, a backward walk enters at the last end, as a forward one enters at the
  // first.
  ASSERT_TRUE(fresh.selectNextEnd(false));
  EXPECT_EQ(fresh.activeHandle(), Handle::P2);
}

}  // namespace

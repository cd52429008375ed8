/*
 * Runs the partition editor on a square plot through its buttons, keys and fields, then checks the
 * canvas state, the shown texts and the saved file. A test usually builds a project, opens it in
 * the editor and edits it; the edit changes the canvas state, and the autosave later hands it to
 * the project storage. Reading a file back first flushes the storage queue, so a check never races
 * a queued write. Waits on a condition are used where saving, gliding or repeating takes time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "core/partition/batwara_autosave.h"
#include "core/partition/batwara_project.h"
#include "core/partition/batwara_project_storage.h"
#include "screens_fixture.h"
#include "temp_home.h"
#include "ui/kit/toggle_switch.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/partition/hold_highlight_button.h"
#include "ui/partition/interactive_batwara_canvas.h"
#include "ui/shell/screen_directory.h"

namespace zemlora {
namespace {

using test::runTask;
using test::ScreensEnv;
using Tool = AutoCadBatwaraScreen::Tool;
using Handle = InteractiveBatwaraCanvasState::DragHandle;

// World coordinates have y pointing up. The corners are a, b, c and d in this order, and the area
// of 10000 makes a middle cut give two pieces of 5000.
const geometry::Polygon kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class PartitionEditor : public ::testing::Test {
protected:
  BatwaraProjectStorage& storage() { return env.context->partitionProjects(); }

  // The fixed creation number makes the project's id, and so its file name, the same on every run.
  std::shared_ptr<BatwaraProject> project(QList<CutLine> lines, double zoom = 1.0, bool pan = false) {
    auto p = std::make_shared<BatwaraProject>(BatwaraProject::create(kSquare, 1'700'000'000'001));
    p->name = QStringLiteral("North field");
    p->cutLines = std::move(lines);
    p->zoom = zoom;
    p->panEnabled = pan;
    return p;
  }
  // A null project opens the editor on a new one. The events are processed before returning
  // because tests read the viewport size and the focus straight away, and both settle only after
  // the window is shown.
  AutoCadBatwaraScreen* open(std::shared_ptr<BatwaraProject> p) {
    auto* screen = static_cast<AutoCadBatwaraScreen*>(Screens::partitionEditor(env.shell(), kSquare, std::move(p)));
    env.navigator->push(screen);
    env.window.resize(1280, 720);
    env.window.show();
    QApplication::processEvents();
    return screen;
  }
  // The project as its file holds it, once every queued write is done.
  std::optional<BatwaraProject> stored(const QString& id) {
    runTask(storage().flush());
    QFile file(storage().folder() + "/" + id + ".json");
    // A file that is not there gives nullopt, which lets a test assert that nothing has been saved
    // yet.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return BatwaraProject::decode(file.readAll());
  }
  // Gives an empty string while no snack bar is up, so it can be polled inside a wait.
  QString snackText() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Both ends lie 5 outside the square, so the line crosses it fully. The first end is at the top,
  // and the line meets the bottom side at (50, 0), which is point e in the distance queries.
  const CutLine kMiddle{{50, 105}, {50, -5}, false};
  ScreensEnv env;
};

TEST_F(PartitionEditor, ASavedProjectOpensAtZoomOneWithItsPanModeLinesAndAreas) {
  // The project is stored with zoom 4 and panning on: the zoom is dropped on opening, the pan mode
  // is kept.
  auto* screen = open(project({kMiddle}, 4.0, true));
  EXPECT_EQ(screen->editor().zoom(), 1.0);
  EXPECT_TRUE(screen->editor().panEnabled());
  EXPECT_EQ(screen->canvas()->state().cutLines().size(), 1);
  EXPECT_EQ(screen->areaTexts().filter("sq.ft"), (QStringList{"Plot A : 5000.00 sq.ft", "Plot B : 5000.00 sq.ft"}));
  // Bigha is the chosen unit of the fixture's tables: every piece shows it too.
  EXPECT_TRUE(screen->areaTexts().join('|').contains("Bigha"));
  EXPECT_EQ(screen->findChild<QLabel*>("projectName")->text(), "North field");
  // Panning that is on at zoom 1 can still be switched off, so a drag edits again.
  ASSERT_TRUE(screen->tool(Tool::Pan)->isEnabled());
  // Once panning is off at zoom 1 the tool is disabled, as the whole canvas already fits the
  // viewport.
  click(screen->tool(Tool::Pan));
  EXPECT_FALSE(screen->editor().panEnabled());
  EXPECT_FALSE(screen->tool(Tool::Pan)->isEnabled());
}

// Adding, removing and locking are saved like moves, and a change still waiting when the editor
// closes is written then.
TEST_F(PartitionEditor, EveryEditIsSavedAndThePendingOneWhenTheEditorCloses) {
  auto p = project({kMiddle});
  auto* screen = open(p);
  click(screen->tool(Tool::AddLine));
  EXPECT_EQ(screen->canvas()->state().cutLines().size(), 2);
  // No longer pending means the write was handed over, not that it is on disk; stored() flushes
  // for that. The limit of 3000 ms leaves ample room above the 700 ms delay.
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return !screen->autosave().isPending(); }, 3000));
  ASSERT_TRUE(stored(p->id));
  EXPECT_EQ(stored(p->id)->cutLines.size(), 2);

  click(screen->tool(Tool::Lock));
  // Proves that the lock is not written yet, so finding it in the file later can only be due to
  // closing.
  EXPECT_TRUE(screen->autosave().isPending());
  QPointer<AutoCadBatwaraScreen> gone(screen);
  env.navigator->pop();  // closes before the 700 ms are up
  // A deferred deletion takes effect only when its event is delivered. Sending it here runs the
  // screen's destructor before the file is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(gone.isNull());
  const std::optional<BatwaraProject> after = stored(p->id);
  ASSERT_TRUE(after);
  ASSERT_EQ(after->cutLines.size(), 2);
  // The lock fell on index 1, the line just added, which shows that adding a line also selects it.
  EXPECT_TRUE(after->cutLines[1].locked);
}

// A corner that is not a number (a plot handed over from a failed computation) is left out of the
// fit and the drawing; the editor still opens, draws and cuts.
TEST_F(PartitionEditor, ACornerThatIsNotANumberNeverReachesTheDrawing) {
  auto p = project({});
  p->polygon = {{0, 0}, {100, 0}, {std::nan(""), 50}, {100, 100}, {0, 100}};
  // Built by hand, since open() passes the square and this test needs the plot with the bad
  // corner.
  auto* screen = static_cast<AutoCadBatwaraScreen*>(Screens::partitionEditor(env.shell(), p->polygon, p));
  env.navigator->push(screen);
  env.window.show();
  QApplication::processEvents();
  click(screen->tool(Tool::AddLine));
  // Painting is forced twice, on the screen and into an image, so a bad corner would meet the
  // paint code within the test.
  screen->canvas()->repaint();
  const QImage frame = screen->canvas()->grab().toImage();
  EXPECT_FALSE(frame.isNull());
  EXPECT_EQ(screen->canvas()->state().cutLines().size(), 1);
  // A new line is placed from the plot's extent, so one NaN let into that extent would show up
  // here.
  EXPECT_TRUE(std::isfinite(screen->canvas()->state().cutLines()[0].p1.x()));
}

TEST_F(PartitionEditor, AProjectWithoutLinesCanStillBeCut) {
  auto* screen = open(project({}));
  EXPECT_TRUE(screen->canvas()->state().cutLines().isEmpty());
  EXPECT_TRUE(screen->tool(Tool::AddLine)->isEnabled());
  click(screen->tool(Tool::AddLine));
  EXPECT_EQ(screen->canvas()->state().cutLines().size(), 1);
  // Without lines the square is one piece; the first cut makes two, with one sq.ft text for each.
  EXPECT_EQ(screen->areaTexts().filter("sq.ft").size(), 2);
}

// Keyboard alone: add a line, pick its end with Tab, nudge it with the arrows by the typed step.
TEST_F(PartitionEditor, KeyboardAloneAddsSelectsAndNudgesALine) {
  auto* screen = open(project({kMiddle}));
  InteractiveBatwaraCanvas* canvas = screen->canvas();
  // The canvas has the focus as soon as the editor opens, so no click is needed before the first
  // key.
  ASSERT_EQ(QApplication::focusWidget(), canvas);
  QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(canvas->state().cutLines().size(), 2);
  QTest::keyClick(canvas, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), canvas);
  EXPECT_EQ(canvas->state().selectedLineIndex(), 1);
  EXPECT_EQ(canvas->state().activeHandle(), Handle::P1);
  EXPECT_TRUE(canvas->accessibleDescription().startsWith("Line 2 of 2, end 1"));
  const QPointF start = canvas->state().cutLines()[1].p1;
  QTest::keyClick(canvas, Qt::Key_Down);
  // The step is 0.5 until another is typed, and Down lowers y because world y points up.
  EXPECT_EQ(canvas->state().cutLines()[1].p1, start + QPointF(0, -0.5));
  // The spaces around the number are ignored, so the next nudge moves by 2.
  screen->stepField()->setText(" 2 ");
  QTest::keyClick(canvas, Qt::Key_Left);
  EXPECT_EQ(canvas->state().cutLines()[1].p1, start + QPointF(-2, -0.5));
  // Each key press is its own undo step: only the move by 2 is taken back, and the earlier 0.5
  // stays.
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->state().cutLines()[1].p1, start + QPointF(0, -0.5));
  QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(canvas->state().cutLines()[1].p1, start + QPointF(-2, -0.5));

  // Past the last end Tab leaves the canvas.
  QTest::keyClick(canvas, Qt::Key_Tab);
  EXPECT_EQ(canvas->state().activeHandle(), Handle::P2);
  QTest::keyClick(canvas, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), canvas);

  // In View mode the arrows move nothing.
  screen->setEditMode(false);
  canvas->setFocus();
  const QList<CutLine> before = canvas->state().cutLines();
  QTest::keyClick(canvas, Qt::Key_Up);
  // The second end is compared because it was the last one picked, so it is the one an arrow would
  // move.
  EXPECT_EQ(canvas->state().cutLines()[1].p2, before[1].p2);
}

TEST_F(PartitionEditor, EveryToolHasAnAccessibleName) {
  auto* screen = open(project({kMiddle}));
  for (Tool t : {Tool::AddLine, Tool::RemoveLine, Tool::Undo, Tool::Redo, Tool::Lock, Tool::Pan, Tool::ZoomOut,
                 Tool::ZoomIn})
    EXPECT_FALSE(screen->tool(t)->accessibleName().isEmpty()) << int(t);
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
    EXPECT_FALSE(screen->nudgeButton(key)->accessibleName().isEmpty());
  // The casts give the list one element type, as each accessor returns a different widget class.
  for (QWidget* w : {static_cast<QWidget*>(screen->zoomSlider()), static_cast<QWidget*>(screen->modeSwitch()),
                     static_cast<QWidget*>(screen->stepField()), static_cast<QWidget*>(screen->distanceField()),
                     static_cast<QWidget*>(screen->canvas())})
    EXPECT_FALSE(w->accessibleName().isEmpty());
}

TEST_F(PartitionEditor, ViewModePansShowsTheDistancesAndEditRestoresThePanMode) {
  auto* screen = open(project({kMiddle}));
  ASSERT_FALSE(screen->editor().panEnabled());
  // View mode switches panning on by itself. It was off before, so returning to Edit has to switch
  // it off again.
  click(screen->modeSwitch());
  EXPECT_FALSE(screen->editor().isEditMode());
  EXPECT_TRUE(screen->editor().panEnabled());
  EXPECT_FALSE(screen->editTools()->isVisible());
  EXPECT_FALSE(screen->nudgeBox()->isVisible());
  EXPECT_TRUE(screen->distancesBox()->isVisible());
  // An empty name matches any label, so this only asks that the box shows some text.
  EXPECT_NE(screen->distancesBox()->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively), nullptr);
  click(screen->modeSwitch());
  EXPECT_TRUE(screen->editor().isEditMode());
  EXPECT_FALSE(screen->editor().panEnabled());
  EXPECT_TRUE(screen->nudgeBox()->isVisible());
}

TEST_F(PartitionEditor, TheSliderZoomsTheCanvasAndBackAtOneEndsPanning) {
  auto* screen = open(project({kMiddle}));
  // The outer viewport() is the scroll area, the inner one its visible part. At zoom 1 the canvas
  // fills that part exactly.
  const QSize viewport = screen->viewport()->viewport()->size();
  EXPECT_EQ(screen->canvas()->size(), viewport);
  screen->zoomSlider()->setValue(10);  // 1 + 10 × 0.3
  EXPECT_DOUBLE_EQ(screen->editor().zoom(), 4.0);
  QApplication::processEvents();
  // Read again because scroll bars that appear with the zoom take space away, and the canvas is
  // sized from what is left.
  const QSize zoomedViewport = screen->viewport()->viewport()->size();
  EXPECT_EQ(screen->canvas()->size(), zoomedViewport * 4);
  ASSERT_TRUE(screen->tool(Tool::Pan)->isEnabled());
  click(screen->tool(Tool::Pan));
  EXPECT_TRUE(screen->editor().panEnabled());
  screen->zoomSlider()->setValue(0);
  EXPECT_EQ(screen->editor().zoom(), 1.0);
  EXPECT_FALSE(screen->editor().panEnabled());
  // A wheel notch zooms by 1.2; a pinch back to 1 keeps the pan mode.
  QWheelEvent wheel(QPointF(50, 50), screen->canvas()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // An angle of 120 is one standard wheel notch. sendEvent delivers it at once, so the zoom can be
  // checked on the next line.
  QApplication::sendEvent(screen->canvas(), &wheel);
  EXPECT_DOUBLE_EQ(screen->editor().zoom(), 1.2);
}

// With a highlighted touch point the zoom keeps that point where it was in the viewport.
TEST_F(PartitionEditor, ZoomingKeepsTheHighlightedPointInPlace) {
  auto* screen = open(project({kMiddle}));
  InteractiveBatwaraCanvasState& state = screen->canvas()->state();
  const QPointF bottom(50, 0);  // where the line meets the bottom side
  // Position on the canvas less the scroll offset. The canvas size is read on each call, because
  // it grows with the zoom.
  const auto onViewport = [&] {
    return state.worldToScreenPublic(bottom, QSizeF(screen->canvas()->size())) -
           QPointF(screen->viewport()->horizontalScrollBar()->value(), screen->viewport()->verticalScrollBar()->value());
  };
  const QPointF before = onViewport();
  // The tap has to land on the point at the current scale, and it must highlight it: the highlight
  // is what the zoom holds in place.
  state.tapAt(state.worldToScreenPublic(bottom, QSizeF(screen->canvas()->size())), QSizeF(screen->canvas()->size()));
  ASSERT_TRUE(state.highlightedTouchPoint());
  screen->zoomWithFocus(4);
  EXPECT_TRUE(state.validationSuspended());  // while the view glides
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return !state.validationSuspended(); }, 2000));
  const QPointF after = onViewport();
  // Scroll bars move in whole pixels, so the point may end up slightly off; 2 pixels are allowed.
  EXPECT_NEAR(after.x(), before.x(), 2);
  EXPECT_NEAR(after.y(), before.y(), 2);
}

TEST_F(PartitionEditor, DistancesFollowTheQueryAndTheLines) {
  auto* screen = open(project({kMiddle}));
  // Capitals and spaces do not matter, and a dot separates points as a comma does.
  QTest::keyClicks(screen->distanceField(), "A . E");
  EXPECT_EQ(screen->distanceResults(), QStringList{"a-e = 50.00 ft"});
  // The unknown x is skipped and the other three points are paired in every way. The diagonal a-c
  // is the root of 100² + 100², 141.42.
  screen->distanceField()->setText("a,b,x,c");
  EXPECT_EQ(screen->distanceResults(), (QStringList{"a-b = 100.00 ft", "a-c = 141.42 ft", "b-c = 100.00 ft"}));
  screen->distanceField()->setText("a-e");
  // Moving the line moves its cut point, and the distance follows.
  screen->canvas()->state().selectEnd(0, Handle::P2);
  screen->stepField()->setText("10");
  QTest::keyClick(screen->canvas(), Qt::Key_Right);
  // The line now runs from (50, 105) to (60, -5): it meets the bottom side at x = 59.545….
  EXPECT_EQ(screen->distanceResults(), QStringList{"a-e = 59.55 ft"});
  screen->distanceField()->clear();
  EXPECT_TRUE(screen->distanceResults().isEmpty());
}

TEST_F(PartitionEditor, SaveWithABlankNameKeepsTheNameAndWritesTheLinesOnTheCanvas) {
  auto* screen = open(nullptr);  // a new project: no file until saved
  const QString id = screen->project()->id;
  const QString name = screen->project()->name;
  EXPECT_TRUE(name.startsWith("Untitled"));
  // Opening a new project writes nothing; the id exists already, but no file does.
  EXPECT_FALSE(stored(id));
  screen->showSaveDialog();
  ASSERT_NE(screen->openDialog(), nullptr);
  auto* field = screen->openDialog()->findChild<QLineEdit*>();
  ASSERT_EQ(QApplication::focusWidget(), field);
  field->setText("   ");
  QTest::keyClick(field, Qt::Key_Return);
  // The dialog closes only after the save has succeeded, so waiting for that comes before reading
  // the file.
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return screen->openDialog() == nullptr; }));
  const std::optional<BatwaraProject> saved = stored(id);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, name);
  ASSERT_EQ(saved->cutLines.size(), 1);  // the starting line
  EXPECT_EQ(saved->cutLines[0].p1, QPointF(50, 105));

  screen->showSaveDialog();
  // The field belongs to the new dialog and must be looked up again. The id is unchanged, so the
  // second save replaces the same file.
  field = screen->openDialog()->findChild<QLineEdit*>();
  field->setText("  East strip ");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return screen->openDialog() == nullptr; }));
  EXPECT_EQ(stored(id)->name, "East strip");
  EXPECT_EQ(screen->findChild<QLabel*>("projectName")->text(), "East strip");
}

// A write that fails is said, and "Save Project" stays open to try again.
TEST_F(PartitionEditor, AFailedSaveIsSaidAndTheDialogStaysOpen) {
  // The parent folder must exist, or the blocking file itself could not be created.
  QDir().mkpath(QFileInfo(storage().folder()).path());
  QFile blocker(storage().folder());  // a file where the project folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto* screen = open(project({kMiddle}));
  screen->showSaveDialog();
  auto* field = screen->openDialog()->findChild<QLineEdit*>();
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return snackText().startsWith("The project could not be saved"); }));
  EXPECT_NE(screen->openDialog(), nullptr);

  // The autosave of an edit says so too.
  env.overlays->closeAll();
  QApplication::processEvents();
  screen->canvas()->state().addCutLine();
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return snackText().startsWith("The project could not be saved"); }, 3000));
}

TEST_F(PartitionEditor, ChosenPiecesGoToTheLandRecordFormMirroredInChoosingOrder) {
  // Three strips: x 0–30, 30–60, 60–100.
  auto* screen = open(project({CutLine{{30, 105}, {30, -5}, false}, CutLine{{60, 105}, {60, -5}, false}}));
  screen->showPlotSelection();
  ASSERT_NE(screen->openDialog(), nullptr);
  QList<QPushButton*> rows = screen->openDialog()->findChildren<QPushButton*>("plotChoice");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2]->text(), "Plot C");
  QPushButton* done = nullptr;
  for (QPushButton* b : screen->openDialog()->findChildren<QPushButton*>())
    if (b->text() == "Done") done = b;
  ASSERT_NE(done, nullptr);
  // With nothing chosen, Done only shows a hint and keeps the dialog open.
  click(done);
  EXPECT_EQ(snackText(), "Select at least one plot");
  EXPECT_NE(screen->openDialog(), nullptr);

  const QList<geometry::Polygon> pieces = screen->canvas()->state().getAllSplitPlots();
  click(rows[2]);
  click(rows[0]);
  click(rows[1]);
  click(rows[1]);  // chosen again: taken out
  EXPECT_TRUE(rows[2]->isChecked());
  EXPECT_FALSE(rows[1]->isChecked());
  // The order 2, 0 is kept rather than sorted, so the first plot handed over is piece C.
  const LandRecordHandOff value = screen->handOff({2, 0});
  ASSERT_EQ(value.plots.size(), 2);
  EXPECT_EQ(value.plots[0].size(), pieces[2].size());
  // The form's y axis points down, so y is mirrored within the plot's height of 100: (60, 0)
  // becomes (60, 100).
  for (qsizetype k = 0; k < pieces[2].size(); ++k)
    EXPECT_EQ(value.plots[0][k], QPointF(pieces[2][k].x(), 100 - pieces[2][k].y()));
  EXPECT_EQ(value.title, "North field");
  EXPECT_EQ(value.scaleFactor, 1.0);
  EXPECT_EQ(value.selectedPlotIndices, (QList<int>{2, 0}));
  click(done);
  EXPECT_EQ(screen->openDialog(), nullptr);
  EXPECT_NE(env.navigator->top(), screen);  // the land-record form
}

// A quick tap nudges once; a hold repeats every 200 ms and once more at the release, then stops.
TEST_F(PartitionEditor, TheNudgeButtonsTapOnceAndRepeatWhileHeld) {
  auto* screen = open(project({kMiddle}));
  InteractiveBatwaraCanvasState& state = screen->canvas()->state();
  state.selectEnd(0, Handle::P1);
  HoldHighlightButton* down = screen->nudgeButton(Qt::Key_Down);
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(state.cutLines()[0].p1.y(), 104.5);
  // Longer than the 200 ms repeat, so a repeat left running after the tap would move the end
  // again.
  QTest::qWait(300);
  EXPECT_EQ(state.cutLines()[0].p1.y(), 104.5);

  HoldHighlightButton* left = screen->nudgeButton(Qt::Key_Left);
  QTest::mousePress(left, Qt::LeftButton);
  EXPECT_TRUE(left->isPressed());
  // From 50 to 49 takes two nudges of 0.5, which a single press cannot give.
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return state.cutLines()[0].p1.x() <= 49.0; }, 3000));
  QTest::mouseRelease(left, Qt::LeftButton);
  // Read after the release, because the release itself adds a last nudge. The following 500 ms
  // would hold two more repeats if the button had not stopped.
  const double released = state.cutLines()[0].p1.x();
  QTest::qWait(500);
  EXPECT_EQ(state.cutLines()[0].p1.x(), released);
  EXPECT_FALSE(left->isPressed());
}

}  // namespace
}  // namespace zemlora

/*
 * Sends mouse, wheel, pinch and key events to the map canvas and checks the measured state behind
 * it, the floating controls over it and the painted pixels. `Canvas` joins one state object, a
 * window, the canvas and an overlay host. The canvas works on that same state, so a test may also
 * change it directly, and then calls refresh() or setModes() to bring the controls up to date.
 * Signal spies and the length of the undo stack show how many edits a gesture made. The last test
 * builds the same set by hand at 1280 × 720 with a painted plan.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/map/plan_pyramid.h"
#include "ui/partition/hold_highlight_button.h"
#include "ui/map/map_arrow_pad.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_delete_badge.h"
#include "ui/map/map_drag_handle.h"
#include "ui/kit/theme.h"
#include "ui/map/side_length_dialog.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {
namespace {

using Direction = MapCanvasLayout::Direction;

// Two plots sharing the corner (200, 200); a 400 × 400 canvas shown at zoom 1, so canvas and
// screen pixels coincide; 0.5 feet per pixel.
const MapMeasureState::Plot kLeft = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
// Its first vertex is the shared corner, which in kLeft is the third one. A move of that corner
// must therefore reach plots()[0][2] and plots()[1][0].
const MapMeasureState::Plot kRight = {{200, 200}, {300, 200}, {300, 300}};

struct Canvas {
  explicit Canvas(bool scaled = true) {
    // The plan is set after the window has been shown and events have run. By then the layout has
    // given the canvas its 400 × 400 pixels, so a plan of that size fits at zoom 1.
    window.resize(400, 400);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas = new MapCanvas(state);
    layout->addWidget(canvas);
    overlays = std::make_unique<OverlayHost>(&window);
    canvas->setOverlayHost(overlays.get());
    state.loadLayer({kLeft, kRight});
    // The scale agrees with its own points: they lie 60 pixels apart, and 60 × 0.5 is 30 feet.
    if (scaled) state.loadScale(0.5, QPointF(20, 380), QPointF(80, 380), 30);
    window.show();
    QApplication::processEvents();
    canvas->setPlan(nullptr, QSizeF(400, 400));
    canvas->refresh();
  }
  // Tests name canvas points and this finds the pixel, so the same click helpers still work after
  // a zoom or a pan.
  QPoint at(const QPointF& canvasPoint) const { return canvas->toScreen(canvasPoint).toPoint(); }
  void click(const QPointF& canvasPoint) { QTest::mouseClick(canvas, Qt::LeftButton, {}, at(canvasPoint)); }
  void key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(canvas, Qt::Key(key), modifiers); }
  // Drags a floating handle by `delta` screen pixels in two moves.
  static void drag(QWidget* handle, const QPoint& delta) {
    // Mouse positions are local to the handle, but the handle moves with the drag. The global
    // position is therefore given explicitly in each event.
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QMouseEvent half(QEvent::MouseMove, start + delta / 2, handle->mapToGlobal(QPointF(start + delta / 2)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &half);
    // The handle followed the first half: the rest is measured from where it stands now.
    const QPoint end = start + delta;
    // After the first half the handle stands delta / 2 further on. Taking that off its present
    // origin gives the origin at the press, and adding `end` gives the final target. For a delta
    // of (20, -10) the handle has moved (10, -5) by now, and the pointer still ends (20, -10) from
    // where it was pressed.
    const QPointF global = QPointF(handle->mapToGlobal(QPoint(0, 0))) - QPointF(delta / 2) + QPointF(end);
    QMouseEvent rest(QEvent::MouseMove, handle->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &rest);
    QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(global), global, Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);
  }
  // Keeps the event loop running while it waits, so timers can fire. The condition is asked once
  // more at the end, so the result is right even when time ran out just as it came true.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }

  // The order of the members matters. The state comes first and so is destroyed last, after the
  // canvas that works on it. The overlay host comes last and goes first, while its window still
  // exists. The window owns `canvas` through the layout.
  MapMeasureState state;
  QWidget window;
  MapCanvas* canvas;
  std::unique_ptr<OverlayHost> overlays;
};

TEST(MapCanvasTest, ClicksDrawAPlotThatClosesOnItsFirstPointAndUndoesWithTheKeyboard) {
  Canvas c;
  // With the layer emptied, the plot drawn here is the only one.
  c.state.loadLayer({});
  MapModes modes;
  modes.drawing = true;
  c.canvas->setModes(modes);
  // The spies start after setModes(), so they count just what the clicks cause.
  QSignalSpy modesChanged(c.canvas, &MapCanvas::modesChanged);
  QSignalSpy edited(c.canvas, &MapCanvas::edited);
  for (const QPointF p : {QPointF(50, 50), QPointF(250, 50), QPointF(250, 250)}) c.click(p);
  ASSERT_EQ(c.state.points().size(), 3);
  EXPECT_EQ(c.state.selectedPointIndex(), 2);
  EXPECT_TRUE(c.canvas->vertexHandle()->isVisible());  // the last point added can be dragged at once
  // About 7 pixels from the first point (50, 50): near enough to close the plot rather than add a
  // fourth point.
  c.click({55, 55});
  ASSERT_EQ(c.state.plots().size(), 1);
  EXPECT_TRUE(c.state.points().isEmpty());
  EXPECT_FALSE(c.canvas->modes().drawing);
  EXPECT_EQ(modesChanged.size(), 1);
  // Three clicks added points and the fourth closed the plot.
  EXPECT_EQ(edited.size(), 4);

  c.key(Qt::Key_Z, Qt::ControlModifier);
  // One undo takes the finished plot away, and one redo brings it back.
  EXPECT_TRUE(c.state.plots().isEmpty());
  c.key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(c.state.plots().size(), 1);
}

TEST(MapCanvasTest, DraggingASharedCornerByItsGripMovesItInBothPlotsAndUndoPutsItBack) {
  Canvas c;
  // Three pixels off in both directions still picks the vertex, and of the two plots that share it
  // the first is selected.
  c.click({203, 203});  // the shared corner: plot 0, vertex C
  ASSERT_EQ(c.state.selectedPlotIndex(), 0);
  ASSERT_EQ(c.state.selectedPointIndex(), 2);
  MapDragHandle* grip = c.canvas->vertexHandle();
  ASSERT_TRUE(grip->isVisible());
  EXPECT_EQ(grip->accessibleName(), "Move vertex C");
  // With the vertex at (200, 200), the 60-pixel grip starts 20 to its left and 20 below it.
  EXPECT_EQ(grip->geometry(), QRect(180, 220, 60, 60));  // beside the vertex, not over it

  QSignalSpy edited(c.canvas, &MapCanvas::edited);
  Canvas::drag(grip, QPoint(20, -10));
  // The corner moves by the whole drag, from (200, 200) to (220, 190), in both plots and in the
  // working copy that points() returns.
  EXPECT_EQ(c.state.plots()[0][2], QPointF(220, 190));
  EXPECT_EQ(c.state.plots()[1][0], QPointF(220, 190));
  EXPECT_EQ(c.state.points()[2], QPointF(220, 190));
  EXPECT_EQ(grip->geometry().topLeft(), QPoint(200, 210));  // followed its vertex
  EXPECT_EQ(c.state.undoStack().size(), 1);                 // one move for the whole drag
  EXPECT_EQ(edited.size(), 1);                              // saved when the drag ends

  ASSERT_TRUE(c.canvas->undo());
  EXPECT_EQ(c.state.plots()[0][2], QPointF(200, 200));
  EXPECT_EQ(c.state.plots()[1][0], QPointF(200, 200));

  // Pressed as a button (a screen reader's action), the grip hands the arrow keys to the canvas.
  c.window.setFocus();
  grip->click();
  EXPECT_EQ(c.window.focusWidget(), c.canvas);
  // The undo above emptied the stack, and a press without movement records nothing new.
  EXPECT_EQ(c.state.undoStack().size(), 0);
}

TEST(MapCanvasTest, AnyVertexOfTheSelectedPlotCanBeGrabbedDirectly) {
  Canvas c;
  c.click({197, 103});  // selects plot 0 at vertex B
  ASSERT_EQ(c.state.selectedPointIndex(), 1);
  // A stands at (100, 100), so this press is 8 pixels off in both directions and the box reaches
  // 12. The press alone already moves the selection from B to A.
  QTest::mousePress(c.canvas, Qt::LeftButton, {}, c.at({108, 108}));  // inside A's 24-pixel box
  EXPECT_EQ(c.state.selectedPointIndex(), 0);
  QTest::mouseMove(c.canvas, c.at({98, 118}));
  QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, c.at({98, 118}));
  // The vertex moves by the pointer's travel of (-10, 10) and does not jump to the pointer, so the
  // 8-pixel offset of the grab is kept.
  EXPECT_EQ(c.state.plots()[0][0], QPointF(90, 110));
  EXPECT_EQ(c.state.undoStack().size(), 1);
  EXPECT_EQ(c.canvas->view().zoom(), 1);  // the drag did not pan
}

TEST(MapCanvasTest, ArrowKeysAndThePadNudgeByTheStepAndEachNudgeIsRecordedAndReported) {
  Canvas c;
  MapModes modes;
  modes.editing = true;
  c.canvas->setModes(modes);
  c.canvas->setFocus();
  c.key(Qt::Key_PageDown);  // keyboard selection: plot 0, vertex A
  ASSERT_EQ(c.state.selectedPlotIndex(), 0);
  ASSERT_EQ(c.state.selectedPointIndex(), 0);
  MapArrowPad* pad = c.canvas->arrowPad();
  ASSERT_TRUE(pad->isVisible());
  // QRect::topRight() gives the last pixel inside the rectangle, hence the extra 1 beside the
  // margin of 10.
  EXPECT_EQ(pad->geometry().topRight(), QPoint(400 - 10 - 1, 10));

  QSignalSpy edited(c.canvas, &MapCanvas::edited);
  c.key(Qt::Key_Right);
  c.key(Qt::Key_Down);
  // Until a step is entered, a nudge is half a pixel.
  EXPECT_EQ(c.state.plots()[0][0], QPointF(100.5, 100.5));
  pad->stepField()->setText(QStringLiteral("2"));
  QTest::mouseClick(pad->button(Direction::Left), Qt::LeftButton);
  // The pad uses the step in its field: 100.5 - 2 is 98.5.
  EXPECT_EQ(c.state.plots()[0][0], QPointF(98.5, 100.5));
  pad->stepField()->setText(QStringLiteral("abc"));  // not a step: half a pixel
  c.key(Qt::Key_Up);
  EXPECT_EQ(c.state.plots()[0][0], QPointF(98.5, 100));
  // Right, Down, Left and Up are four separate moves, so four undos are needed to return to the
  // start.
  EXPECT_EQ(c.state.undoStack().size(), 4);
  EXPECT_EQ(edited.size(), 4);  // every nudge reaches the autosave
  for (int i = 0; i < 4; ++i) c.key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(c.state.plots()[0][0], QPointF(100, 100));
}

// The number of repeats depends on timing, so the test takes the number of recorded moves and
// derives the expected position from it.
TEST(MapCanvasTest, HoldingAnArrowRepeatsEvery150MsAndReleasingAddsTheTap) {
  Canvas c;
  MapModes modes;
  modes.editing = true;
  c.canvas->setModes(modes);
  c.state.selectPlot(0, 1);
  c.canvas->refresh();
  HoldHighlightButton* right = c.canvas->arrowPad()->button(Direction::Right);
  ASSERT_TRUE(right->isVisible());
  QTest::mousePress(right, Qt::LeftButton, {}, right->rect().center());
  EXPECT_TRUE(right->isPressed());
  ASSERT_TRUE(Canvas::waitUntil([&] { return c.state.undoStack().size() >= 3; }));
  QTest::mouseRelease(right, Qt::LeftButton, {}, right->rect().center());
  // Read after the release, so the nudge of the tap is included.
  const qsizetype held = c.state.undoStack().size();
  // Longer than two repeat periods of 150 ms, so a timer left running would show as further moves.
  QTest::qWait(400);
  EXPECT_EQ(c.state.undoStack().size(), held);  // stopped on release, with the tap's nudge
  // B starts at x = 200; four nudges, for example, would put it at 202.
  EXPECT_EQ(c.state.plots()[0][1].x(), 200 + 0.5 * held);
  EXPECT_FALSE(right->isPressed());

  // A press that leaves the circle is cancelled: no tap, no more repeats.
  const qsizetype before = c.state.undoStack().size();
  QTest::mousePress(right, Qt::LeftButton, {}, right->rect().center());
  // The point lies outside the button, and the pointer gets there before a first repeat is due.
  QTest::mouseMove(right, QPoint(-30, -30));
  QTest::qWait(400);
  QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(-30, -30));
  EXPECT_EQ(c.state.undoStack().size(), before);
}

TEST(MapCanvasTest, WhileAScalePointIsActiveTheArrowsMoveItNotTheVertex) {
  Canvas c;
  // A vertex is selected as well, so the arrow key has two possible targets and the active scale
  // point must win.
  c.state.selectPlot(0, 0);
  MapModes modes;
  modes.scalePicking = true;
  modes.activeScaleHandle = false;  // B
  c.canvas->setModes(modes);
  EXPECT_TRUE(c.canvas->scaleHandle()->isVisible());
  EXPECT_EQ(c.canvas->scaleHandle()->accessibleName(), "Move scale point B");
  c.canvas->setFocus();
  c.key(Qt::Key_Left);
  EXPECT_EQ(c.state.scalePointB(), QPointF(79.5, 380));
  EXPECT_EQ(c.state.plots()[0][0], QPointF(100, 100));
  EXPECT_EQ(c.state.scaleFactor(), 0.5);  // moving a scale point never changes the scale

  QSignalSpy edited(c.canvas, &MapCanvas::edited);
  Canvas::drag(c.canvas->scaleHandle(), QPoint(-10, 0));
  EXPECT_EQ(c.state.scalePointB(), QPointF(69.5, 380));
  EXPECT_EQ(edited.size(), 1);  // the layer is saved when the drag ends
  // The key press and the drag are one move each. The undo below takes back the drag alone, from
  // 69.5 to 79.5.
  EXPECT_EQ(c.state.undoStack().size(), 2);
  c.canvas->undo();
  EXPECT_EQ(c.state.scalePointB(), QPointF(79.5, 380));
}

TEST(MapCanvasTest, TheDeleteBadgeLeavesATriangleAndThenRefuses) {
  Canvas c;
  MapModes modes;
  modes.editing = true;
  c.canvas->setModes(modes);
  // Index 3 is vertex D of the square, which the badge names by its letter.
  c.state.selectPlot(0, 3);
  c.canvas->refresh();
  MapDeleteBadge* badge = c.canvas->deleteBadge();
  ASSERT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->accessibleName(), "Delete vertex D");
  badge->click();
  EXPECT_EQ(c.state.plots()[0].size(), 3);
  EXPECT_FALSE(badge->isVisible());  // the selection went with the vertex

  QSignalSpy notice(c.canvas, &MapCanvas::notice);
  c.state.selectPlot(0, 1);
  c.canvas->refresh();
  // The plot is now a triangle, the smallest plot there is, so the click brings a notice and
  // changes nothing.
  badge->click();
  EXPECT_EQ(c.state.plots()[0].size(), 3);
  EXPECT_EQ(notice.size(), 1);
  // The refusal recorded no move, so this undo reaches the deletion and puts D back at its old
  // place in the plot.
  c.canvas->undo();
  EXPECT_EQ(c.state.plots()[0], kLeft);
}

TEST(MapCanvasTest, DeletingAVertexOfADrawingOnALayerWithoutPlotsSwitchesDrawingOn) {
  Canvas c;
  // The second argument is the unfinished drawing: four working points and no plot.
  c.state.loadLayer({}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
  c.state.selectWorkingPoint(2);
  MapModes modes;
  modes.editing = true;
  c.canvas->setModes(modes);
  QSignalSpy modesChanged(c.canvas, &MapCanvas::modesChanged);
  ASSERT_TRUE(c.canvas->deleteBadge()->isVisible());
  c.canvas->deleteBadge()->click();
  EXPECT_EQ(c.state.points().size(), 3);
  // Three points of an open drawing remain, and the canvas turns drawing on by itself and reports
  // the change once.
  EXPECT_TRUE(c.canvas->modes().drawing);
  EXPECT_EQ(modesChanged.size(), 1);
}

TEST(MapCanvasTest, ASideLabelOpensTheDialogWhichRefusesBadLengthsAndAppliesGoodOnes) {
  Canvas c;
  c.click({150, 100});  // the top side's label (100 px = 50 ft)
  SideLengthDialog* dialog = c.canvas->sideLengthDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->distanceField()->text(), "50.00");
  // The buttons name the end that moves: the second vertex of this side is B, the first is A.
  EXPECT_EQ(dialog->button(SideLengthRule::Mode::MoveSecond)->text(), "Towards B");
  EXPECT_EQ(dialog->button(SideLengthRule::Mode::MoveFirst)->text(), "Towards A");
  EXPECT_EQ(c.window.focusWidget(), dialog->distanceField());

  // Zero and negative lengths, text that is no number, and infinity, which a number parser accepts
  // and which therefore needs a check of its own.
  for (const char* bad : {"0", "-4", "abc", "inf"}) {
    dialog->distanceField()->setText(QString::fromLatin1(bad));
    dialog->button(SideLengthRule::Mode::Both)->click();
    EXPECT_TRUE(dialog->problemLabel()->isVisibleTo(dialog)) << bad;
    // The dialog stays open after a refusal, so the user can correct the entry.
    EXPECT_EQ(c.canvas->sideLengthDialog(), dialog) << bad;
  }
  EXPECT_EQ(c.state.plots()[0], kLeft);

  // 40 feet at 0.5 feet per pixel are 80 pixels. The side has 100, so with both ends moving each
  // gives 10: A goes to x = 110 and B to x = 190.
  dialog->distanceField()->setText(QStringLiteral("40"));
  dialog->button(SideLengthRule::Mode::Both)->click();
  // The dialog is gone once pending events have run.
  QApplication::processEvents();
  EXPECT_FALSE(c.canvas->sideLengthDialog());
  EXPECT_EQ(c.state.plots()[0][0], QPointF(110, 100));
  EXPECT_EQ(c.state.plots()[0][1], QPointF(190, 100));
  c.canvas->undo();
  EXPECT_EQ(c.state.plots()[0], kLeft);
}

TEST(MapCanvasTest, ASideWithoutLengthIsRefusedWithAMessageInsteadOfADialog) {
  Canvas c;
  // The first two vertices coincide. A side of length zero has no direction, so there is no line
  // along which to move its ends.
  c.state.loadLayer({{{100, 100}, {100, 100}, {200, 200}}});
  c.canvas->refresh();
  QSignalSpy notice(c.canvas, &MapCanvas::notice);
  QSignalSpy requested(c.canvas, &MapCanvas::sideLengthEditRequested);
  // The state still lists a measurement for this side, so the refusal comes from editSide()
  // itself.
  ASSERT_TRUE(c.state.measurement(0, 0));
  EXPECT_FALSE(c.canvas->editSide(*c.state.measurement(0, 0)));
  EXPECT_EQ(notice.size(), 1);
  EXPECT_EQ(requested.size(), 0);
  EXPECT_FALSE(c.canvas->sideLengthDialog());
}

TEST(MapCanvasTest, TheWheelZoomsAtThePointerAndADragPansWithoutTapping) {
  Canvas c;
  const QPointF pointer(150, 120);
  // The plan point under the pointer before the zoom; it must still be there afterwards.
  const QPointF under = c.canvas->toCanvas(pointer);
  // An angle of 240 is two notches of 120. At a factor of 1.2 for a notch the zoom becomes 1.2 ×
  // 1.2 = 1.44.
  QWheelEvent wheel(pointer, c.canvas->mapToGlobal(pointer), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(c.canvas, &wheel);
  EXPECT_NEAR(c.canvas->zoom(), 1.44, 1e-12);
  EXPECT_NEAR(c.canvas->toCanvas(pointer).x(), under.x(), 1e-9);
  EXPECT_NEAR(c.canvas->toCanvas(pointer).y(), under.y(), 1e-9);

  QSignalSpy view(c.canvas, &MapCanvas::viewChanged);
  const QPointF before = c.canvas->toScreen({0, 0});
  QTest::mousePress(c.canvas, Qt::LeftButton, {}, QPoint(350, 350));
  QTest::mouseMove(c.canvas, QPoint(330, 340));
  QTest::mouseMove(c.canvas, QPoint(310, 330));
  QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, QPoint(310, 330));
  // The view moves by the full way from (350, 350) to (310, 330), so nothing is lost to the
  // distance that tells a drag from a tap.
  EXPECT_EQ(c.canvas->toScreen({0, 0}), before + QPointF(-40, -20));
  EXPECT_GE(view.size(), 1);
  EXPECT_FALSE(c.state.selectedPlotIndex());  // a pan is not a tap

  // A touchpad pinch zooms about the fingers too.
  const QPointF fingers(200, 200);
  const QPointF pinched = c.canvas->toCanvas(fingers);
  const double zoomBefore = c.canvas->zoom();
  // A pinch arrives as begin, zoom and end. The value 0.25 is an increase, so the zoom is
  // multiplied by 1.25.
  for (const auto& [type, value] : {std::pair{Qt::BeginNativeGesture, 0.0}, {Qt::ZoomNativeGesture, 0.25},
                                    {Qt::EndNativeGesture, 0.0}}) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, fingers, fingers, fingers, value,
                              QPointF());
    QApplication::sendEvent(c.canvas, &event);
  }
  EXPECT_NEAR(c.canvas->zoom(), zoomBefore * 1.25, 1e-9);
  EXPECT_NEAR(c.canvas->toCanvas(fingers).x(), pinched.x(), 1e-9);

  c.key(Qt::Key_0);  // back to the whole plan
  EXPECT_EQ(c.canvas->zoom(), 1);
  EXPECT_EQ(c.canvas->toScreen({0, 0}), QPointF(0, 0));
}

TEST(MapCanvasTest, APanMovesTheOverlayAsAPictureThatMatchesAFreshPaint) {
  Canvas c;
  QTest::mousePress(c.canvas, Qt::LeftButton, {}, QPoint(350, 350));
  QTest::mouseMove(c.canvas, QPoint(330, 340));
  QTest::mouseMove(c.canvas, QPoint(310, 330));
  // Taken while the button is still down, so this is the picture shown during the pan; the second
  // one is taken after the release.
  const QImage moving = c.canvas->grab().toImage();
  QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, QPoint(310, 330));
  const QImage resting = c.canvas->grab().toImage();
  // The loops below read both pictures within the bounds of one, so the sizes must match.
  ASSERT_EQ(moving.size(), resting.size());
  // Composed in another order, translucent edges may round one level apart; nothing more.
  int differing = 0;
  for (int y = 0; y < moving.height(); ++y)
    for (int x = 0; x < moving.width(); ++x) {
      const QRgb a = moving.pixel(x, y), b = resting.pixel(x, y);
      // A pixel counts as different when one of its channels is more than 8 levels off. Fewer than
      // 20 such pixels are allowed in the whole picture.
      differing += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                   std::abs(qBlue(a) - qBlue(b)) > 8;
    }
  EXPECT_LT(differing, 20);
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS")) {
    moving.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/pan_moving.png");
    resting.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/pan_resting.png");
  }
  // The plot moved with the view: its fill lies where the view now puts it.
  EXPECT_GT(qBlue(resting.pixel(c.at({130, 170}))), qRed(resting.pixel(c.at({130, 170}))));
}

// Canvas coordinates are fixed when the plan is set. A later resize changes just the view: twice
// the window gives twice the zoom, and (200, 200) then appears at (400, 400).
TEST(MapCanvasTest, TheCanvasKeepsItsPointsOnThePlanWhenTheWindowIsResized) {
  Canvas c;
  const QPointF corner = c.canvas->toScreen({200, 200});
  c.window.resize(800, 800);
  QApplication::processEvents();
  EXPECT_EQ(c.canvas->canvasSize(), QSizeF(400, 400));
  EXPECT_EQ(c.canvas->zoom(), 2);
  EXPECT_EQ(c.canvas->toScreen({200, 200}), corner * 2);
  EXPECT_EQ(c.state.plots()[1][0], QPointF(200, 200));  // the stored points did not move
}

TEST(MapCanvasTest, ClickingAwayFromASelectedPlotDropsItsWorkingCopy) {
  Canvas c;
  c.click({150, 150});
  ASSERT_EQ(c.state.selectedPlotIndex(), 0);
  ASSERT_EQ(c.state.points().size(), 4);
  QSignalSpy selection(c.canvas, &MapCanvas::selectionChanged);
  // This point lies outside both plots. The spy was made after the first click, so it counts the
  // deselection alone.
  c.click({350, 60});
  EXPECT_FALSE(c.state.selectedPlotIndex());
  EXPECT_TRUE(c.state.points().isEmpty());
  EXPECT_EQ(selection.size(), 1);
}

TEST(MapCanvasTest, PaintsPlotsFilledBlueTheSelectedOneGreenAndSideLabelsOutsideEditMode) {
  Canvas c;
  QImage image = c.canvas->grab().toImage();
  // The point is 30 pixels from the nearest sides of the left plot, so its colour is that of the
  // fill and not of the outline.
  const QColor plain = image.pixelColor(c.at({130, 170}));
  EXPECT_GT(plain.blue(), plain.green());
  c.click({130, 170});
  image = c.canvas->grab().toImage();
  const QColor chosen = image.pixelColor(c.at({130, 170}));
  EXPECT_GT(chosen.green(), chosen.blue());
  // The top side's label: the brand colour around the side's midpoint, over the purple outline.
  const auto brandPixels = [&image](const QPoint& centre) {
    // The lambda holds `image` by reference, so it reads whichever picture was grabbed last. It
    // looks at 31 × 9 = 279 pixels around the centre.
    int count = 0;
    for (int dx = -15; dx <= 15; ++dx)
      for (int dy = -4; dy <= 4; ++dy) {
        const QColor p = image.pixelColor(centre + QPoint(dx, dy));
        // Green must lead red by more than 40 and also exceed blue, which leaves out the purple
        // outline.
        if (p.green() > p.red() + 40 && p.green() > p.blue()) ++count;
      }
    return count;
  };
  EXPECT_GT(brandPixels(c.at({150, 100})), 60);
  // In edit mode the labels give way to the midpoints offered for new vertices.
  MapModes edit;
  edit.editing = true;
  c.canvas->setModes(edit);
  image = c.canvas->grab().toImage();
  // A few pixels are allowed because softened edges can come near the brand colour.
  EXPECT_LT(brandPixels(c.at({150, 100})), 5);
  const QColor midpoint = image.pixelColor(c.at({150, 100}));
  EXPECT_GT(midpoint.red(), 200);
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    image.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/map_canvas_edit.png");
}

// A plan as a scan shows one: paper, a survey grid, field boundaries and a road.
std::shared_ptr<const PlanPyramid> syntheticPlan() {
  QImage image(2400, 1600, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xEE, 0xDC));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xB8, 0xC8, 0xE0), 2));
  for (int x = 0; x <= image.width(); x += 100) painter.drawLine(x, 0, x, image.height());
  for (int y = 0; y <= image.height(); y += 100) painter.drawLine(0, y, image.width(), y);
  painter.setPen(QPen(QColor(0x6D, 0x4C, 0x41), 6));
  painter.drawPolyline(QPolygonF({{0, 420}, {900, 380}, {1500, 460}, {2400, 400}}));
  painter.drawPolyline(QPolygonF({{1200, 0}, {1150, 700}, {1250, 1600}}));
  painter.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 40));
  painter.drawLine(0, 1200, 2400, 1100);
  QFont font;
  font.setPixelSize(60);
  painter.setFont(font);
  painter.setPen(QColor(0x5D, 0x40, 0x37));
  painter.drawText(QRectF(60, 60, 900, 120), QStringLiteral("Mauza Rampur — Plot sheet 7"));
  // The painter must let go of the image before the image is moved into the pyramid.
  painter.end();
  return PlanPyramid::build(std::move(image));
}

// The harness: 1280 × 720, the plan fitted whole, three measured plots with their side lengths and
// their areas in a local unit, one plot selected.
TEST(MapCanvasTest, APlanWithThreeMeasuredPlotsShowsEveryLengthAndArea) {
  // This changes the whole application, so the theme also holds for tests that run later in the
  // same process.
  Theme::apply(*qApp);  // the program's fonts, icons and style sheet, as the pictures show them
  MapMeasureState state;
  QWidget window;
  window.resize(1280, 720);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* canvas = new MapCanvas(state);
  layout->addWidget(canvas);
  OverlayHost overlays(&window);
  canvas->setOverlayHost(&overlays);
  window.show();
  QApplication::processEvents();
  // The plan is set after the window is shown, because the canvas takes its size of 1280 × 720
  // from the widget at that moment.
  canvas->setPlan(syntheticPlan());
  ASSERT_EQ(canvas->canvasSize(), QSizeF(1280, 720));
  // The smaller ratio wins so that the plan fits whole: 720 / 1600 is 0.45, while 1280 / 2400
  // would be about 0.53.
  EXPECT_DOUBLE_EQ(canvas->planFit().scale(), 0.45);  // 1600 plan pixels in 720

  const PlanFit fit = canvas->planFit();
  // The corners are given in plan pixels and converted to canvas points, which is what the state
  // stores. `north` and `east` have two corners in common.
  const MapMeasureState::Plot north = fit.toCanvas({{300, 500}, {1100, 460}, {1120, 1000}, {320, 1050}});
  const MapMeasureState::Plot east = fit.toCanvas({{1100, 460}, {1700, 520}, {1650, 1020}, {1120, 1000}});
  const MapMeasureState::Plot south = fit.toCanvas({{1800, 600}, {2200, 560}, {2050, 1000}});
  state.loadLayer({north, east, south});
  // The scale agrees with its points: 500 plan pixels × 0.45 are 225 canvas pixels, and 225 × 0.8
  // is 180 feet.
  state.loadScale(0.8, fit.toCanvas(QPointF(100, 1400)), fit.toCanvas(QPointF(600, 1400)), 180);
  const auto kattha = std::make_shared<const AreaUnitModel>(AreaUnitModel{"kattha", "Kattha", 1361.25, false});
  // The canvas gets the conversion as a function from square feet, so the label of a plot of
  // 2722.5 square feet stands for 2 Kattha.
  canvas->setAreaUnit(kattha, [](double sqft) { return sqft / 1361.25; });
  canvas->setSideUnit(MeasuringUnitModel{"feet", "ft", 1.0});
  state.selectPlot(1);
  canvas->refresh();

  const QImage image = canvas->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    image.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/map_canvas_harness.png");
  // The plan's paper shows beside the plots; outside the fitted plan the ground stays grey.
  const QColor paper = image.pixelColor(canvas->toScreen(fit.toCanvas(QPointF(2350, 1450))).toPoint());
  // The paper colour has red 244 and blue 220, so a lead of more than 10 tells it from the grey
  // ground.
  EXPECT_GT(paper.red(), paper.blue() + 10);
  // The fitted plan is 2400 × 0.45 = 1080 pixels wide in a window of 1280, so the far left column
  // lies beside it.
  const QColor ground = image.pixelColor(5, 360);
  EXPECT_EQ(ground.red(), ground.blue());
  // Area labels: pink boxes hung 60 left of and 20 above each plot's anchor.
  for (const auto& plot : state.plots()) {
    const QPointF anchor = canvas->toScreen(*MapCanvasLayout::areaAnchor(plot, canvas->zoom()));
    // The box begins at the anchor minus (60, 20), so this point is 2 pixels inside its corner,
    // clear of the text.
    const QColor label = image.pixelColor((anchor - QPointF(58, 18)).toPoint());
    EXPECT_GT(label.red(), 200);
    EXPECT_GT(label.red(), label.green() + 20);
  }

  // Edit mode with a vertex selected: its grip, the delete badge and the arrow pad.
  MapModes edit;
  edit.editing = true;
  canvas->setModes(edit);
  // The second argument selects a vertex as well; the grip and the badge need one to stand beside.
  state.selectPlot(1, 1);
  canvas->refresh();
  EXPECT_TRUE(canvas->vertexHandle()->isVisible());
  EXPECT_TRUE(canvas->deleteBadge()->isVisible());
  EXPECT_TRUE(canvas->arrowPad()->isVisible());
  const QImage editing = canvas->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    editing.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/map_canvas_harness_edit.png");

  // The side-length dialog over the window.
  canvas->setModes({});
  ASSERT_TRUE(canvas->editSide(*state.measurement(0, 0)));
  QApplication::processEvents();
  ASSERT_TRUE(canvas->sideLengthDialog());
  // The dialog lies in the overlay host on the window, so the picture is taken of the window and
  // not of the canvas.
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    window.grab().toImage().save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/map_canvas_harness_dialog.png");
}

}  // namespace
}  // namespace zemlora

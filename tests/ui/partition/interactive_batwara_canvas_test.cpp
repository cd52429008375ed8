/*
 * Sends mouse, wheel and pinch events to the partition canvas and checks what comes of them in its
 * state, its signals and its grabbed pixels. Plot feet are turned into widget pixels through the
 * state's own mapping, so the events and the sampled pixels follow the scale of the drawing. The
 * cuts are either the ones a new canvas starts with or are loaded from a project, and the pieces
 * are then read back from the state. The canvas needs its size before a point is mapped, because
 * the mapping depends on it.
 */
#include <QImage>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "core/partition/batwara_project.h"
#include "ui/partition/interactive_batwara_canvas.h"

using zemlora::CutLine;
using zemlora::InteractiveBatwaraCanvas;
using zemlora::InteractiveBatwaraCanvasState;

namespace {

const zemlora::geometry::Polygon kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// 400 × 400: the square fills 340 px, 3.4 px a foot, its corner (0, 0) at (30, 370).
struct Canvas {
  Canvas() {
    canvas.resize(400, 400);
    canvas.show();
  }
  // Plot y grows upward and screen y downward: (50, -5) becomes x = 30 + 50 × 3.4 = 200 and y =
  // 370 + 5 × 3.4 = 387. The result is rounded to whole pixels.
  QPoint at(const QPointF& world) { return canvas.state().worldToScreenPublic(world, canvas.size()).toPoint(); }
  InteractiveBatwaraCanvas canvas{kSquare};
};

TEST(PartitionCanvas, DraggingALineEndWithTheMouseMovesItAndRecolours) {
  Canvas c;
  QSignalSpy changed(&c.canvas.state(), &InteractiveBatwaraCanvasState::changed);
  // A new canvas already holds one cut, and its second end lies here, 5 ft below the square.
  const QPoint end = c.at({50, -5});
  QTest::mousePress(&c.canvas, Qt::LeftButton, {}, end);
  QTest::mouseMove(&c.canvas, c.at({40, -5}));
  QTest::mouseMove(&c.canvas, c.at({30, -5}));
  QTest::mouseRelease(&c.canvas, Qt::LeftButton, {}, c.at({30, -5}));
  // One pixel is 1 / 3.4, about 0.29 ft, so the tolerance leaves room for a pixel of rounding.
  EXPECT_NEAR(c.canvas.state().cutLines()[0].p2.x(), 30, 0.3);
  EXPECT_GE(changed.size(), 1);
  ASSERT_EQ(c.canvas.state().pieces().size(), 2);

  const QImage image = c.canvas.grab().toImage();
  const QColor west = image.pixelColor(c.at({10, 50}));  // second piece: orange
  const QColor east = image.pixelColor(c.at({90, 50}));  // first piece: blue
  EXPECT_GT(west.red(), west.blue());
  EXPECT_GT(east.blue(), east.red());
  // Both points lie in the 30 px margin around the plot, where neither piece's tint may reach.
  const QColor outside = image.pixelColor(5, 5);
  EXPECT_EQ(outside, image.pixelColor(395, 5));
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    image.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/partition_canvas.png");
}

TEST(PartitionCanvas, WhilePanningADragScrollsInsteadOfMovingAnything) {
  Canvas c;
  c.canvas.setPanEnabled(true);
  QSignalSpy pan(&c.canvas, &InteractiveBatwaraCanvas::panDrag);
  const QPoint end = c.at({50, -5});
  QTest::mousePress(&c.canvas, Qt::LeftButton, {}, end);
  QTest::mouseMove(&c.canvas, end + QPoint(-40, 0));
  QTest::mouseRelease(&c.canvas, Qt::LeftButton, {}, end + QPoint(-40, 0));
  EXPECT_EQ(c.canvas.state().cutLines()[0].p2, QPointF(50, -5));
  // One move gives one signal, and its value is the 40 px to the left in widget pixels, not in
  // feet.
  ASSERT_EQ(pan.size(), 1);
  EXPECT_EQ(pan[0][0].toPointF(), QPointF(-40, 0));
  EXPECT_FALSE(c.canvas.state().canUndo());
}

TEST(PartitionCanvas, TheWheelAndAPinchAskTheEditorToZoom) {
  Canvas c;
  QSignalSpy zoom(&c.canvas, &InteractiveBatwaraCanvas::zoomStep);
  QSignalSpy pinch(&c.canvas, &InteractiveBatwaraCanvas::pinchActive);
  // An angle of 120 is one notch of an ordinary wheel; it has to ask for a factor of 1.2.
  QWheelEvent wheel(QPointF(200, 200), c.canvas.mapToGlobal(QPointF(200, 200)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&c.canvas, &wheel);
  ASSERT_EQ(zoom.size(), 1);
  EXPECT_NEAR(zoom[0][0].toDouble(), 1.2, 1e-12);

  const auto* device = QPointingDevice::primaryPointingDevice();
  const QPointF p(200, 200);
  // A zoom gesture carries a change, not a factor: 0.1 must come out as 1.1 and -0.05 as 0.95.
  // Begin and end report the pinch without a zoom, so the zooms add up to one from the wheel and
  // two from here.
  for (const auto& [type, value] : {std::pair{Qt::BeginNativeGesture, 0.0}, {Qt::ZoomNativeGesture, 0.1},
                                    {Qt::ZoomNativeGesture, -0.05}, {Qt::EndNativeGesture, 0.0}}) {
    QNativeGestureEvent event(type, device, 2, p, p, p, value, QPointF());
    QCoreApplication::sendEvent(&c.canvas, &event);
  }
  ASSERT_EQ(zoom.size(), 3);
  EXPECT_DOUBLE_EQ(zoom[1][0].toDouble(), 1.1);
  EXPECT_DOUBLE_EQ(zoom[2][0].toDouble(), 0.95);
  ASSERT_EQ(pinch.size(), 2);
  EXPECT_TRUE(pinch[0][0].toBool());
  EXPECT_FALSE(pinch[1][0].toBool());
}

TEST(PartitionCanvas, ADashedFlashMarksTheIncompleteLineAndTheDrawingHasAName) {
  Canvas c;
  zemlora::BatwaraProject project = zemlora::BatwaraProject::create(kSquare, 1);
  // The first line crosses the whole square. The second starts and ends inside it without touching
  // an edge, which makes it the incomplete one.
  project.cutLines = {CutLine{{50, -5}, {50, 105}, false}, CutLine{{20, 20}, {20, 60}, false}};
  c.canvas.state().loadFromProject(project);
  c.canvas.state().triggerInvalidLineWarning();
  ASSERT_TRUE(c.canvas.state().showInvalidFlash());
  const QImage image = c.canvas.grab().toImage();
  // Along the flashed line (x = 20 ft, drawn upward from its first end): 10 px drawn, 10 px left
  // out, 10 drawn again; the gap shows the piece's tint, a dash the line's red.
  const QPoint start = c.at({20, 20});
  // 15 px is the middle of the gap and 25 px the middle of the second dash, so soft dash ends do
  // not disturb the samples. The line is 40 ft, or 136 px, long.
  const QColor gap = image.pixelColor(start + QPoint(0, -15));
  const QColor drawn = image.pixelColor(start + QPoint(0, -25));
  EXPECT_LT(drawn.green() + 40, gap.green());
  EXPECT_GT(drawn.red(), drawn.green() + 100);
  EXPECT_EQ(c.canvas.accessibleName(), QStringLiteral("Partition drawing"));
}

TEST(PartitionCanvas, SixCutsOfAnLShapedPlotMakeThirteenPiecesInTurningColours) {
  InteractiveBatwaraCanvas canvas({{0, 0}, {160, 0}, {160, 60}, {90, 60}, {90, 110}, {0, 110}});
  canvas.resize(800, 600);
  canvas.show();
  zemlora::BatwaraProject project = zemlora::BatwaraProject::create(canvas.state().polygon(), 1);
  project.cutLines = {CutLine{{40, -5}, {40, 115}, false},   CutLine{{80, -5}, {80, 115}, false},
                      CutLine{{120, -5}, {120, 65}, true},   CutLine{{-5, 30}, {165, 30}, false},
                      CutLine{{-5, 80}, {95, 80}, false},    CutLine{{140, -5}, {140, 65}, false}};
  canvas.state().loadFromProject(project);
  // Five pieces lie below y = 30, five between 30 and 80, and three above 80, where the plot is
  // only 90 ft wide.
  EXPECT_EQ(canvas.state().pieces().size(), 13);  // one piece wraps round the inner corner
  double sum = 0;
  for (double area : canvas.state().pieceAreas()) sum += area;
  // The L is a 160 × 60 block with a 90 × 50 block on it, 14100 in all; overlapping or lost pieces
  // would change the sum.
  EXPECT_NEAR(sum, 160 * 60 + 90 * 50, 1e-9);
  const QImage image = canvas.grab().toImage();
  if (!qEnvironmentVariableIsEmpty("ZEMLORA_SCREENSHOTS"))
    image.save(qEnvironmentVariable("ZEMLORA_SCREENSHOTS") + "/partition_canvas_six_cuts.png");
  // Neighbouring pieces differ in colour.
  const auto at = [&](const QPointF& world) { return image.pixelColor(canvas.state().worldToScreenPublic(world, canvas.size()).toPoint()); };
  EXPECT_NE(at({20, 15}), at({60, 15}));
  EXPECT_NE(at({20, 15}), at({20, 45}));
}

}  // namespace

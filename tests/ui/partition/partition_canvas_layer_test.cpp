/*
 * Checks the layer that keeps the partition drawing as an image and redraws just the parts that
 * differ from the scene before. Scenes are built from a list of cut positions, given to the layer
 * with a size and a pixel ratio, and the rectangle it returns tells how much was drawn again. The
 * image after a partial update is compared with one drawn by a new layer, so any leftover of the
 * older scene shows up.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "ui/partition/partition_canvas_layer.h"

namespace zemlora {
namespace {

using Layer = PartitionCanvasLayer;

void plainDisc(QPainter& painter, const QPointF& centre, double radius, quint32 colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colour));
  painter.drawEllipse(centre, radius, radius);
}

Layer::Line upright(double x) {
  Layer::Line line;
  // The line leans by 4 px, so its edge falls between pixels and a badly joined redraw would be
  // visible.
  line.at = QLineF(x, 10, x + 4, 290);
  line.colour = 0xFFF44336;
  line.endColourA = line.endColourB = 0xFF2196F3;
  return line;
}

// Strips between upright lines at `cuts` across a 380 × 280 plot.
Layer::Scene strips(const QList<double>& cuts) {
  Layer::Scene scene;
  scene.ground = QColor(0xF7, 0xFB, 0xF2);
  scene.boundary = QPolygonF({{10, 10}, {390, 10}, {390, 290}, {10, 290}});
  double left = 10;
  for (double x : cuts) {
    // The plot's left side is upright while the cuts lean by 4 px. A left edge of 10 is taken for
    // the plot's side, so no cut may be placed at 10.
    scene.pieces.append(QPolygonF({{left, 10}, {x, 10}, {x + 4, 290}, {left == 10 ? 10 : left + 4, 290}}));
    scene.lines.append(upright(x));
    left = x;
  }
  scene.pieces.append(QPolygonF({{left, 10}, {390, 10}, {390, 290}, {left + 4, 290}}));
  return scene;
}

QImage drawnWhole(const Layer::Scene& scene) {
  Layer layer(plainDisc);
  layer.update(scene, QSize(400, 300), 1.0);
  return layer.image();
}

// A drawing brought up to date piece by piece is, pixel for pixel, the drawing made whole.
TEST(PartitionCanvasLayer, OnlyWhatChangedIsDrawnAndTheResultIsTheWholeDrawing) {
  struct Case {
    const char* name;
    QList<double> before;
    QList<double> after;
    bool small;  // only a strip of the picture drawn again
  };
  const QList<double> nine = {50, 90, 130, 170, 210, 250, 290, 330, 370};
  QList<double> moved = nine;
  // The fifth line goes from 210 to 216; just the strips on its two sides change shape.
  moved[4] = 216;
  const Case cases[] = {
      {"a line moves", nine, moved, true},
      {"nothing changes", nine, nine, true},
      {"the first line goes: every piece changes colour", nine, nine.mid(1), false},
      {"a line is added at the end", nine.mid(0, 8), nine, true},
  };
  for (const Case& c : cases) {
    Layer layer(plainDisc);
    ASSERT_EQ(layer.update(strips(c.before), QSize(400, 300), 1.0), QRectF(0, 0, 400, 300)) << c.name;
    const QRectF redrawn = layer.update(strips(c.after), QSize(400, 300), 1.0);
    // The limit is 30000 px, a quarter of the picture. The two strips beside the moved line span x
    // 170 to 254 over a height of 280, which is 23520.
    EXPECT_EQ(redrawn.width() * redrawn.height() < 400 * 300 / 4.0, c.small) << c.name;
    EXPECT_EQ(layer.image(), drawnWhole(strips(c.after))) << c.name;
  }
}

TEST(PartitionCanvasLayer, ANewSizeOrPixelRatioDrawsItWhole) {
  Layer layer(plainDisc);
  layer.update(strips({200}), QSize(400, 300), 1.0);
  EXPECT_EQ(layer.update(strips({200}), QSize(400, 300), 1.0), QRectF());
  EXPECT_EQ(layer.update(strips({200}), QSize(500, 300), 1.0), QRectF(0, 0, 500, 300));
  // The returned rectangle stays in logical units at ratio 2, while the image doubles to 1000 ×
  // 600.
  EXPECT_EQ(layer.update(strips({200}), QSize(500, 300), 2.0), QRectF(0, 0, 500, 300));
  EXPECT_EQ(layer.image().size(), QSize(1000, 600));
}

TEST(PartitionCanvasLayer, PiecesAreTheirPaletteColourMixedWithTheGround) {
  // Blue 0xFF2196F3 at 89/255 over white.
  EXPECT_EQ(Layer::pieceColour(0, Qt::white), QColor(0xB2, 0xDA, 0xFB));
  // The palette starts again at the ninth piece.
  EXPECT_EQ(Layer::pieceColour(8, Qt::white), Layer::pieceColour(0, Qt::white));
  const QImage image = drawnWhole(strips({200}));
  EXPECT_EQ(QColor(image.pixel(100, 150)), Layer::pieceColour(0, QColor(0xF7, 0xFB, 0xF2)));
  EXPECT_EQ(QColor(image.pixel(300, 150)), Layer::pieceColour(1, QColor(0xF7, 0xFB, 0xF2)));
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0xF7, 0xFB, 0xF2));
}

}  // namespace
}  // namespace zemlora

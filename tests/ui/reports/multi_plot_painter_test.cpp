/*
 * Paints plots onto a white 595 by 300 image and checks single pixels and small areas of the
 * result. In the first test the positions come from a PlotFit built with the same plots and size
 * as the painter gets, so the checks follow its scaling. Red marks corner dots and letters, which
 * may appear only after a plot's details are generated.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/reports/plot_fit.h"
#include "ui/reports/multi_plot_painter.h"

using namespace zemlora;

namespace {

const QList<QPointF> kRect = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};

QImage draw(const AdvanceReportState& state) {
  QImage image(595, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  MultiPlotPainter(state).paint(painter, QSizeF(595, 300));
  return image;
}

// Leaves room for red softened by antialiasing, while white fails on its green of 255 and black on
// its red of 0.
bool isRed(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 120 && qBlue(pixel) < 120; }

// QRect's bottom() and right() are the last row and column inside it, hence <=.
bool anyRedIn(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (isRed(image.pixel(x, y))) return true;
  return false;
}

TEST(MultiPlotPainter, FillsAtHalfOpacityOutlinesInBlackAndLettersTheCornersOfDetailedPlots) {
  AdvanceReportState state({kRect, {{40, 0}, {80, 0}, {80, 30}, {40, 30}}}, 1.0);
  state.setPlotColor(0, 0xFF2196F3);
  const PlotFit fit(state.plots(), QSizeF(595, 300));
  const QPoint inside0 = fit.map(QPointF(20, 15)).toPoint();
  const QPoint inside1 = fit.map(QPointF(60, 15)).toPoint();
  const QPoint corner = fit.map(QPointF(0, 0)).toPoint();

  QImage image = draw(state);
  // Blue at half opacity over white.
  const QRgb fill = image.pixel(inside0);
  // Red is (33 + 255) / 2 = 144, green 202.5 and blue 249; the tolerance absorbs rounding in the
  // blend.
  EXPECT_NEAR(qRed(fill), (0x21 + 255) / 2.0, 1.5);
  EXPECT_NEAR(qGreen(fill), (0x96 + 255) / 2.0, 1.5);
  EXPECT_NEAR(qBlue(fill), (0xF3 + 255) / 2.0, 1.5);
  EXPECT_EQ(image.pixel(inside1), qRgb(255, 255, 255));  // no colour chosen
  EXPECT_EQ(image.pixel(fit.map(QPointF(20, 0)).toPoint()), qRgb(0, 0, 0));  // the outline
  EXPECT_FALSE(anyRedIn(image, image.rect()));

  state.generatePlotDetails(0);
  image = draw(state);
  EXPECT_TRUE(isRed(image.pixel(corner + QPoint(-2, 0))));  // the corner dot, beside the outline
  // The letter "a" lies right of and above the corner, in its 12-px box.
  EXPECT_TRUE(anyRedIn(image, QRect(corner + QPoint(5, -10), QSize(8, 10))));
  // Details were generated for plot 0 alone, so the strip above plot 1's edge stays free of red.
  EXPECT_FALSE(anyRedIn(image, QRect(fit.map(QPointF(60, 0)).toPoint() + QPoint(-20, -14), QSize(40, 12))));
}

TEST(MultiPlotPainter, NothingToDrawWithoutPlots) {
  const AdvanceReportState state({}, std::nullopt);
  const QImage image = draw(state);
  QImage white(595, 300, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(image, white);
}

}  // namespace

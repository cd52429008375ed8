/*
 * Checks the stack of ever smaller copies of a plan picture that keeps drawing fast at low zoom.
 * Building halves the image until its longer side is at most 2048 pixels; drawing then chooses a
 * level and the part of it that is visible. The tests follow that path: level sizes, pixel
 * averages, formats, the choice by itself, and finally real painting through different transforms.
 * Most images are long and thin, which gives several levels at little memory.
 */
#include <QPainter>

#include <gtest/gtest.h>

#include "core/map/plan_pyramid.h"

using namespace zemlora;

namespace {

QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(colour);
  return image;
}

}  // namespace

TEST(PlanPyramid, HalvesUntilTheLongerSideFitsTheTopLevel) {
  struct Case {
    QSize full;
    QList<QSize> levels;
  };
  // Halving rounds up, so no edge is lost and no side reaches zero: 2049 × 3 becomes 1025 × 2. A
  // side of exactly 2048 already fits, while 4100 needs two steps because 2050 is still too long.
  const QList<Case> cases{
      {{100, 50}, {{100, 50}}},
      {{2048, 3}, {{2048, 3}}},
      {{2049, 3}, {{2049, 3}, {1025, 2}}},
      {{3, 4100}, {{3, 4100}, {2, 2050}, {1, 1025}}},
      {{8192, 2}, {{8192, 2}, {4096, 1}, {2048, 1}}},
  };
  for (const Case& c : cases) {
    const auto pyramid = PlanPyramid::build(filled(c.full.width(), c.full.height(), qRgb(1, 2, 3)));
    ASSERT_TRUE(pyramid);
    EXPECT_EQ(pyramid->size(), c.full);
    ASSERT_EQ(pyramid->levelCount(), c.levels.size()) << c.full.width() << "x" << c.full.height();
    for (int k = 0; k < pyramid->levelCount(); ++k) EXPECT_EQ(pyramid->level(k).size(), c.levels[k]);
  }
  EXPECT_EQ(PlanPyramid::build(QImage()), nullptr);
}

TEST(PlanPyramid, EachLevelAveragesTwoByTwoPixelsAndPairsAnOddEdgeWithItself) {
  // Columns alternate black and white; the last (odd) column is white.
  QImage full(4097, 3, QImage::Format_RGB32);
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) full.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  full.setPixel(4096, 2, qRgb(255, 255, 255));
  const auto pyramid = PlanPyramid::build(std::move(full));
  ASSERT_GE(pyramid->levelCount(), 2);
  const QImage& half = pyramid->level(1);
  ASSERT_EQ(half.size(), QSize(2049, 2));
  // Two black and two white pixels average 127.5, which rounds up to 128.
  EXPECT_EQ(half.pixel(0, 0), qRgb(128, 128, 128));
  // Covers columns 4094 and 4095 of row 2 alone; the third row has no partner and is paired with
  // itself.
  EXPECT_EQ(half.pixel(2047, 1), qRgb(128, 128, 128));
  EXPECT_EQ(half.pixel(2048, 0), qRgb(0, 0, 0));      // (4096, 0..1) black paired with itself
  EXPECT_EQ(half.pixel(2048, 1), qRgb(255, 255, 255));  // (4096, 2) white, paired with itself both ways
}

TEST(PlanPyramid, KeepsPicturesInThePaintersFastFormats) {
  // Grey has no alpha and becomes plain RGB, whereas a picture with alpha must keep it, in
  // premultiplied form.
  const auto grey = PlanPyramid::build(filled(10, 10, 0, QImage::Format_Grayscale8));
  EXPECT_EQ(grey->level(0).format(), QImage::Format_RGB32);
  QImage seeThrough(10, 10, QImage::Format_ARGB32);
  seeThrough.fill(qRgba(200, 100, 50, 128));
  const auto clear = PlanPyramid::build(std::move(seeThrough));
  EXPECT_EQ(clear->level(0).format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(clear->level(0).pixel(3, 3)), 128);
}

TEST(PlanPyramid, ChoosesTheLevelThatFitsTheZoomAndOnlyTheVisiblePart) {
  // Levels: 8192 × 16, 4096 × 8, 2048 × 4.
  const auto pyramid = PlanPyramid::build(filled(8192, 16, qRgb(9, 9, 9)));
  ASSERT_EQ(pyramid->levelCount(), 3);
  using Quality = PlanPyramid::Quality;
  struct Case {
    const char* what;
    QTransform planToDevice;
    QRectF clip;
    Quality quality;
    int level;
    // In pixels of the chosen level, not of the plan.
    QRect source;
    bool smooth;
  };
  // The source is the clip mapped back to the level plus one pixel on each side, cut at the
  // level's edges: panned by 1000 it starts at 999 and is 102 wide, at the left corner it starts
  // at 0 and is 101 wide. At scale 0.3 a 30-pixel clip shows 100 plan pixels. At rest that takes
  // the finer level 1 (50 + 1 pixels, smoothed), in motion the coarser level 2 (25 + 1,
  // unsmoothed). A plan squeezed along one axis stays at level 0, since the other axis still needs
  // full detail.
  const auto scale = [](double x, double y) { return QTransform::fromScale(x, y); };
  const QList<Case> cases{
      {"full size, left corner", QTransform(), {0, 0, 100, 10}, Quality::AtRest, 0, {0, 0, 101, 11}, false},
      {"full size, panned", QTransform::fromTranslate(-1000, 0), {0, 0, 100, 10}, Quality::AtRest, 0, {999, 0, 102, 11}, false},
      {"zoomed in 4×: sharp pixels", scale(4, 4), {0, 0, 400, 40}, Quality::AtRest, 0, {0, 0, 101, 11}, false},
      {"half: level 1 as it is", scale(0.5, 0.5), {0, 0, 100, 8}, Quality::AtRest, 1, {0, 0, 101, 8}, false},
      {"between half and quarter", scale(0.3, 0.3), {0, 0, 30, 3}, Quality::AtRest, 1, {0, 0, 51, 6}, true},
      {"quarter", scale(0.25, 0.25), {0, 0, 2048, 4}, Quality::AtRest, 2, {0, 0, 2048, 4}, false},
      {"smaller than the top level", scale(0.1, 0.1), {0, 0, 819, 2}, Quality::AtRest, 2, {0, 0, 2048, 4}, true},
      {"squeezed along one axis only", scale(0.25, 1), {0, 0, 2048, 16}, Quality::AtRest, 0, {0, 0, 8192, 16}, true},
      {"outside the plan", QTransform::fromTranslate(-9000, 0), {0, 0, 100, 10}, Quality::AtRest, 0, {}, false},
      {"moving between half and quarter", scale(0.3, 0.3), {0, 0, 30, 3}, Quality::Moving, 2, {0, 0, 26, 4}, false},
      {"moving at three quarters", scale(0.75, 0.75), {0, 0, 75, 7.5}, Quality::Moving, 1, {0, 0, 51, 6}, false},
      {"moving zoomed in", scale(2, 2), {0, 0, 200, 20}, Quality::Moving, 0, {0, 0, 101, 11}, false},
      {"moving smaller than the top level", scale(0.1, 0.1), {0, 0, 819, 2}, Quality::Moving, 2, {0, 0, 2048, 4}, true},
  };
  for (const Case& c : cases) {
    const PlanPyramid::Choice choice = pyramid->choose(c.planToDevice, c.clip, c.quality);
    EXPECT_EQ(choice.level, c.level) << c.what;
    EXPECT_EQ(choice.source, c.source) << c.what;
    EXPECT_EQ(choice.smooth, c.smooth) << c.what;
  }
}

TEST(PlanPyramid, PaintsTheChosenLevelWhereThePlanPixelsLand) {
  // Stripes two plan pixels wide: level 1 keeps them as one-pixel stripes, level 2 is all grey.
  QImage full(8192, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8192; ++x) full.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  // Stripes repeat every four plan pixels, so a shift by a multiple of four would go unnoticed;
  // this solid block gives the picture a fixed place.
  for (int y = 0; y < 16; ++y)
    for (int x = 4096; x < 4608; ++x) full.setPixel(x, y, qRgb(255, 255, 255));
  const auto pyramid = PlanPyramid::build(std::move(full));
  ASSERT_EQ(pyramid->levelCount(), 3);

  // An eighth through the painter's own 4× transform is half a device pixel per plan pixel: level 1,
  // one of its pixels on each device pixel.
  QImage device(4096, 8, QImage::Format_RGB32);
  // The plan has no red, so a device pixel left unpainted stands out.
  device.fill(qRgb(255, 0, 0));
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&device);
    painter.scale(4, 4);
    // The clip is in the painter's logical units: 1024 × 2 at 4× covers all 4096 × 8 device
    // pixels.
    pyramid->paint(painter, QTransform::fromScale(0.125, 0.125), QRectF(0, 0, 1024, 2));
  }
  // Device x 10 is plan x 20, a black stripe, and 11 is plan x 22, a white one. Level 2 would give
  // the same grey for both.
  EXPECT_EQ(device.pixel(10, 2), qRgb(0, 0, 0));
  EXPECT_EQ(device.pixel(11, 2), qRgb(255, 255, 255));
  EXPECT_EQ(device.pixel(2200, 4), qRgb(255, 255, 255));  // plan x 4400, in the block
  EXPECT_EQ(device.pixel(4000, 7), qRgb(0, 0, 0));

  // The same through a device pixel ratio of 4 (a high-density screen): its pixels count, not the
  // painter's logical ones.
  QImage dense(4096, 8, QImage::Format_RGB32);
  dense.setDevicePixelRatio(4);
  dense.fill(qRgb(255, 0, 0));
  {
    QPainter painter(&dense);
    pyramid->paint(painter, QTransform::fromScale(0.125, 0.125), QRectF(0, 0, 1024, 2));
  }
  EXPECT_EQ(dense.pixel(10, 2), qRgb(0, 0, 0));
  EXPECT_EQ(dense.pixel(11, 2), qRgb(255, 255, 255));

  // Panned and zoomed in: only the visible window is painted, at the right place.
  QImage zoomed(200, 20, QImage::Format_RGB32);
  zoomed.fill(qRgb(255, 0, 0));
  {
    QPainter painter(&zoomed);
    // Qt applies the left transform first, so device x is (plan x - 4000) × 2 and the window shows
    // plan x 4000 to 4100.
    pyramid->paint(painter, QTransform::fromTranslate(-4000, 0) * QTransform::fromScale(2, 2), zoomed.rect());
  }
  EXPECT_EQ(zoomed.pixel(178, 10), qRgb(0, 0, 0));        // plan x 4089: inside a black stripe
  EXPECT_EQ(zoomed.pixel(196, 10), qRgb(255, 255, 255));  // plan x 4098: the block
}

/*
 * Checks the mapping between world feet, with y up, and canvas pixels, with y down. fit() builds a
 * view with the box centred on the canvas; zoomBy() and panBy() then change it in place, and
 * toCanvas() and toWorld() must stay inverses throughout. A step with unusable numbers is refused
 * as a whole, so the view keeps its last state.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/geometry/view_transform.h"

using zemlora::ViewTransform;

namespace {

void expectNear(const QPointF& got, const QPointF& expected, const char* what) {
  EXPECT_NEAR(got.x(), expected.x(), 1e-9) << what;
  EXPECT_NEAR(got.y(), expected.y(), 1e-9) << what;
}

TEST(ViewTransform, FitCentresTheBoxOnTheTighterAxisWithYUp) {
  struct Case { QRectF world; QSizeF canvas; double fill; double scale; QPointF worldPoint; QPointF canvasPoint; };
  const Case cases[] = {
      // 10 × 10 feet in 200 × 100 px at 80 %: 8 px a foot, (0, 0) at bottom left of the drawing.
      {QRectF(0, 0, 10, 10), QSizeF(200, 100), 0.8, 8, {0, 0}, {60, 90}},
      {QRectF(0, 0, 10, 10), QSizeF(200, 100), 0.8, 8, {10, 10}, {140, 10}},
      // 100 × 100 feet in 400 × 300 px at 85 %.
      {QRectF(0, 0, 100, 100), QSizeF(400, 300), 0.85, 2.55, {50, 50}, {200, 150}},
      // A flat box: its flat axis sets no scale.
      {QRectF(0, 5, 10, 0), QSizeF(200, 100), 0.8, 16, {10, 5}, {180, 50}},
      // A single point: scale 1 × fill.
      {QRectF(3, 3, 0, 0), QSizeF(200, 100), 0.8, 0.8, {3, 3}, {100, 50}},
  };
  for (const Case& c : cases) {
    // The smaller ratio sets the scale: min(200 / 10, 100 / 10) × 0.8 = 8. The box centre (5, 5)
    // lands on (100, 50), so (0, 0) goes to x = 100 - 40 = 60 and, with y flipped, y = 50 + 40 =
    // 90.
    const ViewTransform view = ViewTransform::fit(c.world, c.canvas, c.fill);
    EXPECT_NEAR(view.scale(), c.scale, 1e-12);
    expectNear(view.toCanvas(c.worldPoint), c.canvasPoint, "to canvas");
    expectNear(view.toWorld(c.canvasPoint), c.worldPoint, "to world");
  }
}

TEST(ViewTransform, ZoomKeepsTheAnchorAndPanMovesEverything) {
  ViewTransform view = ViewTransform::fit(QRectF(0, 0, 100, 50), QSizeF(400, 300), 0.85);
  const QPointF anchor(123, 45);
  // Read before the zoom, because it is this world point that must still lie under the anchor
  // afterwards.
  const QPointF held = view.toWorld(anchor);
  view.zoomBy(2.5, anchor);
  expectNear(view.toCanvas(held), anchor, "anchor held");
  const QPointF before = view.toCanvas({10, 20});
  view.panBy({7, -3});
  expectNear(view.toCanvas({10, 20}), before + QPointF(7, -3), "panned");
  // Inverse for hit tests after any mix of steps.
  view.zoomBy(0.3, {5, 5});
  for (const QPointF p : {QPointF(0, 0), QPointF(-40, 77.5), QPointF(1e4, -3)})
    expectNear(view.toWorld(view.toCanvas(p)), p, "round trip");
}

TEST(ViewTransform, NumbersThatAreNotFiniteChangeNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  ViewTransform view = ViewTransform::fit(QRectF(0, 0, 10, 10), QSizeF(100, 100), 0.8);
  const QPointF at = view.toCanvas({3, 4});
  view.zoomBy(kNaN, {1, 1});
  // Zero and negative factors are finite but refused too: a scale of 0 could not be inverted, and
  // a negative one would mirror the drawing.
  view.zoomBy(0, {1, 1});
  view.zoomBy(-2, {1, 1});
  view.zoomBy(kInf, {1, 1});
  view.zoomBy(2, {kNaN, 1});
  view.panBy({kInf, 0});
  expectNear(view.toCanvas({3, 4}), at, "unchanged");

  const ViewTransform broken = ViewTransform::fit(QRectF(kNaN, 0, kInf, 1), QSizeF(100, 100), 0.8);
  // With no usable box, fit() falls back to scale 1 and still maps points to finite pixels.
  EXPECT_EQ(broken.scale(), 1);
  const QPointF p = broken.toCanvas({1, 2});
  EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

}  // namespace

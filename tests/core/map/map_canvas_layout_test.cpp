#include <cmath>

#include <gtest/gtest.h>

#include "core/map/map_canvas_layout.h"
#include "core/map/map_canvas_view.h"

using namespace zemlora;
namespace Layout = zemlora::MapCanvasLayout;

namespace {

// Six screen pixels a character: "50.00 ft" is 48 wide, so its side shows from 68 pixels on.
double sixPerChar(const QString& text) { return 6.0 * text.size(); }

QList<Layout::SideLabel> labels(const QList<Layout::Plot>& plots, const Layout::Plot& working, bool closed,
                                std::optional<double> scale, double zoom = 1, bool edit = false,
                                std::optional<MeasuringUnitModel> unit = std::nullopt) {
  Layout::SideLabelInput input;
  input.plots = &plots;
  input.working = &working;
  input.workingClosed = closed;
  input.scaleFactor = scale;
  input.sideUnit = unit;
  input.zoom = zoom;
  input.editMode = edit;
  return Layout::sideLabels(input, sixPerChar);
}

TEST(MapCanvasLayout, SharedCornersKeepTheLetterOfTheEarlierPlot) {
  const Layout::Plot first = {{0, 0}, {100, 0}, {100, 100}};
  const Layout::Plot second = {{200, 0}, {100, 0}, {100, 100}, {200, 100}};
  const Layout::Plot working = {{100, 100}, {300, 300}};
  const auto letters = Layout::vertexLetters({first, second}, working);
  QStringList texts;
  for (const auto& l : letters) texts << l.text;
  EXPECT_EQ(texts, QStringList({"A", "B", "C", "A", "B", "C", "D", "C", "B"}));
  // Letters beyond Z name the index; invisible vertices are left out.
  Layout::Plot long_;
  for (int i = 0; i < 28; ++i) long_.append(QPointF(i * 10, 0));
  const auto many = Layout::vertexLetters({long_}, {});
  EXPECT_EQ(many[25].text, "Z");
  EXPECT_EQ(many[26].text, "P26");
  EXPECT_EQ(Layout::vertexLetters({long_}, {}, QRectF(0, -5, 35, 10)).size(), 4);
}

TEST(MapCanvasLayout, SideLabelsFollowClosingZoomEditModeAndUnits) {
  const Layout::Plot two = {{0, 0}, {100, 0}};
  ASSERT_EQ(labels({}, two, false, 0.5).size(), 1);
  EXPECT_EQ(labels({}, two, false, 0.5)[0].text, "50.00 ft");
  EXPECT_EQ(labels({}, two, false, 0.5)[0].midpoint, QPointF(50, 0));
  EXPECT_EQ(labels({}, two, true, 0.5).size(), 2);  // there and back
  EXPECT_TRUE(labels({}, two, false, 0.5, 1, true).isEmpty());

  // "50.00 ft" needs 48 + 20 screen pixels: a 60-pixel side shows it only from zoom 68/60 on.
  const Layout::Plot shortSide = {{0, 0}, {60, 0}};
  EXPECT_TRUE(labels({}, shortSide, false, 50.0 / 60).isEmpty());
  EXPECT_EQ(labels({}, shortSide, false, 50.0 / 60, 1.14).size(), 1);

  const MeasuringUnitModel yard{"yard", "yd", 3.0};
  EXPECT_EQ(labels({}, two, false, 0.6, 1, false, yard)[0].text, "20.00 yd");
  // Without a scale the label counts canvas pixels and never claims feet.
  EXPECT_EQ(labels({}, two, false, std::nullopt)[0].text, "100.00 px");

  // Plots are always closed: a triangle has three labels, taken after the plots' the working points'.
  const Layout::Plot triangle = {{0, 0}, {300, 0}, {0, 400}};
  const auto all = labels({triangle}, two, false, 1);
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[0].text, "300.00 ft");
  EXPECT_EQ(all[1].text, "500.00 ft");
  EXPECT_EQ(all[2].text, "400.00 ft");
  EXPECT_EQ(all[3].text, "100.00 ft");
}

TEST(MapCanvasLayout, LabelTextNeverStandsUpsideDown) {
  const struct {
    QPointF p, q;
    double angle;
  } cases[] = {
      {{0, 0}, {10, 0}, 0},
      {{10, 0}, {0, 0}, std::atan2(0.0, -10.0) - 3.14},
      {{0, 0}, {10, 10}, std::atan2(10.0, 10.0)},
      {{10, 10}, {0, 0}, std::atan2(-10.0, -10.0) + 3.14},
      {{0, 0}, {0, 10}, std::atan2(10.0, 0.0) - 3.14},    // straight down: just over 1.57
      {{0, 10}, {0, 0}, std::atan2(-10.0, 0.0) + 3.14},   // straight up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y() << " → " << c.q.x() << "," << c.q.y());
    EXPECT_DOUBLE_EQ(Layout::uprightAngle(c.p, c.q), c.angle);
    EXPECT_LE(std::abs(Layout::uprightAngle(c.p, c.q)), 1.58);
  }
  EXPECT_NEAR(Layout::uprightAngle({10, 0}, {0, 0}), Layout::uprightAngle({0, 0}, {10, 0}), 0.002);
}

TEST(MapCanvasLayout, AreaLabelHangsInsideThePlotWhereItCan) {
  const Layout::Plot triangle = {{0, 0}, {90, 0}, {0, 90}};
  EXPECT_EQ(Layout::areaAnchor(triangle, 1), QPointF(30, 30));
  EXPECT_FALSE(Layout::areaAnchor({{0, 0}, {10, 0}}, 1));

  // A U open at the top: the vertex mean (50, 45) lies in the gap; 40 pixels down is inside.
  const Layout::Plot u = {{0, 0}, {20, 0}, {20, 80}, {80, 80}, {80, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_EQ(Layout::areaAnchor(u, 1), QPointF(50, 85));
  // At zoom 2 the candidates are half as far and all nine fall in the gap: the mean stays.
  EXPECT_EQ(Layout::areaAnchor(u, 2), QPointF(50, 45));
}

TEST(MapCanvasLayout, NudgeStepFallsBackToHalfAPixel) {
  const struct {
    const char* text;
    double step;
  } cases[] = {{"2", 2}, {" 0.25 ", 0.25}, {"", 0.5}, {"abc", 0.5}, {"0", 0.5}, {"-3", 0.5}, {"inf", 0.5}, {"nan", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Layout::nudgeStep(QString::fromUtf8(c.text)), c.step);
  }
  EXPECT_EQ(Layout::unit(Layout::Direction::Up), QPointF(0, -1));
  EXPECT_EQ(Layout::unit(Layout::Direction::Right), QPointF(1, 0));
}

TEST(MapCanvasLayout, HandlesSitBesideTheirPointSoTheFingerDoesNotHideIt) {
  EXPECT_EQ(Layout::moveHandleRect({100, 100}), QRectF(80, 120, 60, 60));
  EXPECT_EQ(Layout::deleteBadgeRect({100, 100}), QRectF(90, 65, 25, 25));
  EXPECT_EQ(Layout::grabBox({100, 100}), QRectF(88, 88, 24, 24));
}

TEST(MapCanvasView, FitsTheCanvasWholeThenZoomsAndPansWithinLimits) {
  MapCanvasView view;
  view.fit(QSizeF(800, 400), QSizeF(400, 400));  // half size, centred vertically
  EXPECT_DOUBLE_EQ(view.zoom(), 0.5);
  EXPECT_EQ(view.toScreen({0, 0}), QPointF(0, 100));
  EXPECT_EQ(view.toScreen({800, 400}), QPointF(400, 300));
  EXPECT_EQ(view.toCanvas({200, 200}), QPointF(400, 200));

  // The point under the pointer stays while zooming; the zoom keeps within 0.5× to 40× the fit.
  const QPointF anchor(100, 150);
  const QPointF held = view.toCanvas(anchor);
  EXPECT_TRUE(view.zoomBy(3, anchor));
  EXPECT_DOUBLE_EQ(view.zoom(), 1.5);
  EXPECT_NEAR(view.toCanvas(anchor).x(), held.x(), 1e-9);
  EXPECT_NEAR(view.toCanvas(anchor).y(), held.y(), 1e-9);
  view.zoomBy(1000, anchor);
  EXPECT_DOUBLE_EQ(view.zoom(), 0.5 * MapCanvasView::kMaxZoomOfFit);
  view.zoomBy(1e-6, anchor);
  EXPECT_DOUBLE_EQ(view.zoom(), 0.5 * MapCanvasView::kMinZoomOfFit);
  EXPECT_FALSE(view.zoomBy(NAN, anchor));

  // Panning never takes the canvas's centre off the widget.
  view.fit(QSizeF(800, 400), QSizeF(400, 400));
  view.panBy({1000, -1000}, QSizeF(400, 400));
  EXPECT_EQ(view.toScreen({400, 200}), QPointF(400, 0));
}

TEST(MapCanvasView, AResizedWidgetKeepsTheZoomOfTheFitAndTheCentrePoint) {
  MapCanvasView view;
  view.fit(QSizeF(400, 400), QSizeF(400, 400));
  view.zoomBy(2, QPointF(100, 100));
  const QPointF centre = view.toCanvas({200, 200});
  view.refit(QSizeF(400, 400), QSizeF(400, 400), QSizeF(800, 800));
  EXPECT_DOUBLE_EQ(view.zoom(), 4);
  EXPECT_NEAR(view.toCanvas({400, 400}).x(), centre.x(), 1e-9);
  EXPECT_NEAR(view.toCanvas({400, 400}).y(), centre.y(), 1e-9);
}

}  // namespace

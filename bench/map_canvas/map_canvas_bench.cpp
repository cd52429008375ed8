// Dragging a vertex on the map canvas: from the mouse-move event to the painted frame (the move
// reaches the canvas, the vertex and every corner shared with it move, and the plan, all plots,
// letters, side lengths, area labels and handles are painted), offscreen, 1280 × 720. The plan is
// a synthetic 12,000 × 16,000 scan (its pyramid built once, as an import does) with 20 plots of 50
// vertices spread over it. Goal: p95 under 16 ms, with the whole plan in view and zoomed in.
// The frame is rendered into an image the size of the window, as the backing store would be; a
// real window adds the copy to the screen, which this does not count. A drag paints what stands
// still once, at its first frame ("first_ms", inside the percentiles), and then only what moves;
// "PanToPaintedFrame" pans steadily: the plan is painted every frame, what lies over it is drawn
// once into a picture with a margin and moved along, and drawn again when the pan leaves the margin.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "core/map/map_canvas_layout.h"
#include "core/map/plan_pyramid.h"
#include "ui/map/map_canvas.h"

namespace {

using zemlora::MapMeasureState;

// A plan-like scan: paper, a survey grid and field boundaries, drawn once for every run.
std::shared_ptr<const zemlora::PlanPyramid> plan() {
  static std::shared_ptr<const zemlora::PlanPyramid> built = [] {
    QImage image(12000, 16000, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xEE, 0xDC));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x9E, 0xB8, 0xD8), 3));
    for (int x = 0; x < image.width(); x += 250) painter.drawLine(x, 0, x, image.height());
    for (int y = 0; y < image.height(); y += 250) painter.drawLine(0, y, image.width(), y);
    painter.setPen(QPen(QColor(0x55, 0x44, 0x33), 9));
    for (int i = 0; i < 60; ++i)
      painter.drawLine(QPointF(i * 211 % 12000, 0), QPointF((i * 577 + 3000) % 12000, 16000));
    painter.end();
    return zemlora::PlanPyramid::build(std::move(image));
  }();
  return built;
}

// 20 plots of 50 vertices in a 5 × 4 grid over the canvas (canvas pixels of a 1280 × 720 canvas).
QList<MapMeasureState::Plot> plots(const QSizeF& canvas) {
  QList<MapMeasureState::Plot> out;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column) {
      const QPointF centre(canvas.width() * (0.3 + 0.1 * column), canvas.height() * (0.15 + 0.23 * row));
      MapMeasureState::Plot plot;
      for (int i = 0; i < 50; ++i) {
        const double angle = 2 * std::numbers::pi * i / 50;
        const double radius = (i % 2 == 0 ? 48 : 40) + 3 * std::sin(3 * i);
        plot.append(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)));
      }
      out.append(plot);
    }
  return out;
}

void percentiles(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void VertexDragToPaintedFrame(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0));
  MapMeasureState measure;
  zemlora::MapCanvas canvas(measure);
  canvas.resize(1280, 720);
  canvas.setPlan(plan(), QSizeF(1280, 720));
  measure.loadLayer(plots(canvas.canvasSize()));
  measure.loadScale(0.2, QPointF(100, 100), QPointF(300, 100), 40);
  canvas.show();
  QApplication::processEvents();

  // Plot 7's first vertex, selected as a tap does, then grabbed by its box and dragged.
  const QPointF vertex = measure.plots()[7][0];
  if (zoom > 1) canvas.zoomBy(zoom, canvas.toScreen(vertex));
  measure.selectPlot(7, 0);
  canvas.refresh();
  const QPointF grab = canvas.toScreen(vertex);
  const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);

  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    send(QEvent::MouseMove, grab + QPointF((step++ % 2 == 0) ? 3 : -3, 2), Qt::LeftButton);
    canvas.render(&frame);
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
  if (measure.undoStack().size() != 1) state.SkipWithError("the drag was not one recorded move");
  if (!ms.empty()) state.counters["first_ms"] = ms.front();
  percentiles(state, ms);
}

void PanToPaintedFrame(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0));
  MapMeasureState measure;
  zemlora::MapCanvas canvas(measure);
  canvas.resize(1280, 720);
  canvas.setPlan(plan(), QSizeF(1280, 720));
  if (state.range(1) != 0) measure.loadLayer(plots(canvas.canvasSize()));
  measure.loadScale(0.2, QPointF(100, 100), QPointF(300, 100), 40);
  canvas.show();
  QApplication::processEvents();
  if (zoom > 1) canvas.zoomBy(zoom, QPointF(640, 360));
  const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  };
  // A press on empty ground, moved past the drag distance: from then on every move pans.
  const QPointF start(20, 700);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + QPointF(20, 0), Qt::LeftButton);
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> ms;
  int step = 0;
  // A steady pan to the right, 6 pixels a move: 600 pixels in all, beyond the overlay's margin.
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    send(QEvent::MouseMove, start + QPointF(20 + 6 * ++step, 0), Qt::LeftButton);
    canvas.render(&frame);
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  send(QEvent::MouseButtonRelease, start, Qt::NoButton);
  percentiles(state, ms);
}

// The plan alone (plots:0) beside the plan with its 20 plots (plots:1).
BENCHMARK(PanToPaintedFrame)->ArgNames({"zoom", "plots"})->ArgsProduct({{1, 4}, {0, 1}})->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// Zoom 1: the whole plan and all 1,000 vertices in view; 4 and 16: zoomed in on the dragged vertex.
BENCHMARK(VertexDragToPaintedFrame)->ArgName("zoom")->Arg(1)->Arg(4)->Arg(16)->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

// Dragging a line end on the partition canvas: from the mouse-move event to the painted frame
// (the move reaches the canvas, the end moves, every piece and area is recomputed, and the whole
// drawing with its touch points and point names is painted), offscreen, 1280 × 720. Strips of
// lines across a 50-corner plot, as the editor adds them. Goal: p95 under 16 ms with 200 lines.
// Not met yet: the state's part is about 3.5 ms (bench/partition "Drag"); the rest is painting,
// where every translucent piece fill hands its spans to Qt's raster thread pool, which costs far
// more than the fill itself on a busy machine. Caching each piece's fill until its outline
// changes (a drag changes two pieces) is the next step.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include "core/partition/batwara_project.h"
#include "ui/partition/interactive_batwara_canvas.h"

namespace {

using zemlora::CutLine;

zemlora::geometry::Polygon plot() {
  zemlora::geometry::Polygon polygon;
  for (int i = 0; i < 50; ++i) {
    const double angle = 2 * std::numbers::pi * i / 50;
    const double radius = i % 2 == 0 ? 200 : 170 + 10 * std::sin(i);
    polygon.append(QPointF(250 + radius * std::cos(angle), 250 + radius * std::sin(angle)));
  }
  return polygon;
}

void DragToPaintedFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zemlora::BatwaraProject project = zemlora::BatwaraProject::create(plot(), 1);
  for (int i = 0; i < count; ++i) {
    const double x = 50 + 400.0 * (i + 0.5) / count;
    project.cutLines.append(CutLine{{x, 470}, {x + 3, 30}, false});
  }
  zemlora::InteractiveBatwaraCanvas canvas(project.polygon);
  canvas.resize(1280, 720);
  canvas.show();
  canvas.state().loadFromProject(project);
  QApplication::processEvents();

  const QPointF grab =
      canvas.state().worldToScreenPublic(canvas.state().cutLines()[count / 2].p2, QSizeF(canvas.size()));
  const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  if (!canvas.state().dragHandle()) state.SkipWithError("no end grabbed");

  // The frame the canvas paints into, as the window's backing store would be.
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    send(QEvent::MouseMove, grab + QPointF((step++ % 2 == 0) ? 3 : -3, 0), Qt::LeftButton);
    canvas.render(&frame);
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  }
}

BENCHMARK(DragToPaintedFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

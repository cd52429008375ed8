// The partition editor recomputes every piece and its area from scratch after each change (a drag
// step, a nudge, an added line). Measured here: one line end moves, then the boundary is split by
// every line in turn and the pieces with an area are kept and measured, on a 50-corner plot.
// Goal: median under 16 ms with 200 lines.
//
// Drag: what the canvas state does for one mouse move while a line end is dragged: the end moves,
// the pieces and areas are recomputed, and what a repaint reads is rebuilt (touch points and point
// names). Goal: well under one 16-ms frame with 200 lines.
//
// Strips: the lines run side by side across the plot, as the editor adds them (each new line beside
// the last), so every line cuts one piece in two. Grid: half the lines run across the other half,
// so the pieces grow with the square of the lines; no partition the editor makes looks like this,
// it shows how far the recompute stretches.
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

#include "core/partition/batwara_project.h"
#include "core/partition/interactive_batwara_canvas_state.h"
#include "core/partition/polygon_splitter.h"

namespace {

using zemlora::CutLine;
using zemlora::PolygonSplitter;

// 50 corners round a 400-ft plot, every other one pulled in: not convex.
PolygonSplitter::Polygon plot() {
  PolygonSplitter::Polygon polygon;
  for (int i = 0; i < 50; ++i) {
    const double angle = 2 * std::numbers::pi * i / 50;
    const double radius = i % 2 == 0 ? 200 : 170 + 10 * std::sin(i);
    polygon.append(QPointF(250 + radius * std::cos(angle), 250 + radius * std::sin(angle)));
  }
  return polygon;
}

QList<CutLine> strips(int count) {
  QList<CutLine> lines;
  for (int i = 0; i < count; ++i) {
    const double x = 50 + 400.0 * (i + 0.5) / count;
    lines.append(CutLine{{x, 470}, {x + 3, 30}});  // slightly slanted, top to bottom
  }
  return lines;
}

QList<CutLine> grid(int count) {
  QList<CutLine> lines;
  const int across = count / 2;
  for (int i = 0; i < count; ++i) {
    const bool upright = i < across;
    const int k = upright ? i : i - across;
    const int n = upright ? across : count - across;
    const double at = 50 + 400.0 * (k + 0.5) / n;
    lines.append(upright ? CutLine{{at, 470}, {at + 3, 30}} : CutLine{{30, at}, {470, at + 3}});
  }
  return lines;
}

void recompute(benchmark::State& state, QList<CutLine> lines) {
  const PolygonSplitter::Polygon boundary = plot();
  std::size_t pieces = 0;
  int step = 0;
  for (auto _ : state) {
    // One drag step of the middle line's lower end, then the whole recompute.
    CutLine& moved = lines[lines.size() / 2];
    moved.p2.rx() += (step++ % 2 == 0) ? 0.5 : -0.5;
    const QList<PolygonSplitter::Polygon> kept =
        PolygonSplitter::measurablePieces(PolygonSplitter::splitByLines(boundary, lines));
    double total = 0;
    for (const PolygonSplitter::Polygon& piece : kept) total += PolygonSplitter::polygonArea(piece);
    benchmark::DoNotOptimize(total);
    pieces = static_cast<std::size_t>(kept.size());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}

void Strips(benchmark::State& state) { recompute(state, strips(static_cast<int>(state.range(0)))); }
void Grid(benchmark::State& state) { recompute(state, grid(static_cast<int>(state.range(0)))); }

void Drag(benchmark::State& state) {
  zemlora::BatwaraProject project = zemlora::BatwaraProject::create(plot(), 1);
  project.cutLines = strips(static_cast<int>(state.range(0)));
  zemlora::InteractiveBatwaraCanvasState canvas(project.polygon);
  canvas.loadFromProject(project);
  const QSizeF size(1200, 800);
  const zemlora::CutLine& middle = canvas.cutLines()[canvas.cutLines().size() / 2];
  const QPointF grab = canvas.worldToScreenPublic(middle.p2, size);
  canvas.beginDrag(grab, size);
  if (!canvas.dragHandle()) state.SkipWithError("no end grabbed");
  int step = 0;
  std::size_t names = 0;
  for (auto _ : state) {
    canvas.dragTo(grab + QPointF((step++ % 2 == 0) ? 2 : -2, 0), size);
    const auto named = canvas.getNamedPoints();
    const auto touches = canvas.collectAllTouchPoints();
    benchmark::DoNotOptimize(touches.size());
    names = static_cast<std::size_t>(named.size());
  }
  canvas.endDrag();
  state.counters["pieces"] = static_cast<double>(canvas.pieces().size());
  state.counters["names"] = static_cast<double>(names);
}

BENCHMARK(Drag)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Strips)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(Grid)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// Dragging a line end on the partition canvas: from the mouse-move event to the painted frame
// (the move reaches the canvas, the end moves, every piece and area is recomputed, and the
// drawing with its touch points and point names is painted), offscreen. Goal: p95 under 16 ms
// with 200 lines.
//
// Two ways to a frame:
// - Window: as the program paints. The canvas sits in a scroll area in a shown 1280 × 720 window;
//   the move is delivered, then the event loop runs the update request, which paints the window's
//   backing store.
// - Render: the canvas alone rendered into an image of its size (no window, no backing store).
// - Editor: the whole partition editor in the window (the canvas is then 952 × 394 beside the
//   docked calculator, and the editor's autosave, tools and area list follow each move).
//
// Two set-ups on a 50-corner plot that is not convex:
// - Strips: lines side by side across the plot, as the editor adds them (each beside the last).
//   The drag changes the two strips beside the line, and where a bump of the boundary adds or drops
//   a sliver, the colours of every later piece (colours go by piece order).
// - Crossed: one line in ten runs across the others, so the pieces number about a tenth of the
//   lines squared and a drag changes a column of pieces. Harder than most real partitions.
//
// The canvas keeps the ground, pieces, boundary and lines as one picture and draws anew only where
// pieces or lines changed; pieces are filled without antialiasing (their edges lie under lines).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "core/app/app_context.h"
#include "core/partition/batwara_project.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/partition/interactive_batwara_canvas.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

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

QList<CutLine> strips(int count) {
  QList<CutLine> lines;
  for (int i = 0; i < count; ++i) {
    const double x = 50 + 400.0 * (i + 0.5) / count;
    lines.append(CutLine{{x, 470}, {x + 3, 30}, false});
  }
  return lines;
}

QList<CutLine> crossed(int count) {
  const int across = std::max(1, count / 10);
  QList<CutLine> lines = strips(count - across);
  for (int i = 0; i < across; ++i) {
    const double y = 50 + 400.0 * (i + 0.5) / across;
    lines.append(CutLine{{30, y}, {470, y + 3}, false});
  }
  return lines;
}

enum class Frame { Window, Render, Editor };

void drag(benchmark::State& state, QList<CutLine> lines, Frame frame) {
  auto project = std::make_shared<zemlora::BatwaraProject>(zemlora::BatwaraProject::create(plot(), 1));
  project->cutLines = std::move(lines);
  // The context outlives the window (the editor saves through it as it goes); the overlay layer
  // goes before the window that parents it.
  QTemporaryDir home;
  std::unique_ptr<zemlora::AppContext> context;
  QWidget window;
  window.resize(1280, 720);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  std::unique_ptr<zemlora::OverlayHost> overlays;
  zemlora::InteractiveBatwaraCanvas* canvas = nullptr;
  if (frame == Frame::Editor) {
    context = std::make_unique<zemlora::AppContext>(zemlora::AppContext::Services{
        zemlora::platform::Settings{}, zemlora::platform::HostInfo{}, zemlora::platform::PluginDirectory{},
        home.filePath(QStringLiteral("prefs.json")), nullptr});
    auto* navigator = new zemlora::Navigator(&window);
    layout->addWidget(navigator);
    overlays = std::make_unique<zemlora::OverlayHost>(&window);
    navigator->push(new QLabel(QStringLiteral("home")));
    auto* editor = new zemlora::AutoCadBatwaraScreen(zemlora::Shell{*context, *navigator, *overlays}, project->polygon,
                                                     project);
    navigator->push(editor);
    canvas = editor->canvas();
  } else {
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    canvas = new zemlora::InteractiveBatwaraCanvas(project->polygon);
    scroll->setWidget(canvas);
    canvas->resize(1280, 720);
    canvas->state().loadFromProject(*project);
  }
  if (frame != Frame::Render) window.show();
  QApplication::processEvents();

  const qsizetype grabbed = project->cutLines.size() / 2;  // an upright line in both set-ups
  const QPointF grab =
      canvas->state().worldToScreenPublic(canvas->state().cutLines()[grabbed].p2, QSizeF(canvas->size()));
  const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  if (!canvas->state().dragHandle()) state.SkipWithError("no end grabbed");
  QApplication::processEvents();

  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    send(QEvent::MouseMove, grab + QPointF((step++ % 2 == 0) ? 3 : -3, 0), Qt::LeftButton);
    if (frame == Frame::Render)
      canvas->render(&image);
    else
      QApplication::processEvents();  // the update request paints the backing store
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  }
  state.counters["pieces"] = static_cast<double>(canvas->state().pieces().size());
}

void StripsWindow(benchmark::State& state) { drag(state, strips(int(state.range(0))), Frame::Window); }
void StripsRender(benchmark::State& state) { drag(state, strips(int(state.range(0))), Frame::Render); }
void CrossedWindow(benchmark::State& state) { drag(state, crossed(int(state.range(0))), Frame::Window); }
void StripsEditor(benchmark::State& state) { drag(state, strips(int(state.range(0))), Frame::Editor); }

BENCHMARK(StripsWindow)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StripsRender)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StripsEditor)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CrossedWindow)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The editor's autosave writes into the documents folder: a throwaway home keeps it there.
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_DATA_HOME");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

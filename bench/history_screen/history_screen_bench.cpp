// Opening the history screen over 10,000 stored entries until its first paint (goal: under
// 200 ms), beside the same screen over an empty history, so the ratio shows what the entries cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/calculators/count_calculator.h"
#include "platform/preference_store.h"
#include "ui/history/history_screen.h"
#include "core/history/history_storage.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

using namespace zemlora;

namespace {

QStringList storedTexts(int count) {
  QStringList texts;
  const CountCalculator::Figures rects = {{"12", "10"}, {"25.5", "40"}, {"7", "3.25"}};
  const QDateTime start(QDate(2025, 3, 5), QTime(14, 7));
  // Entries go back one minute at a time from 14:07, so 10,000 of them span nearly seven days;
  // entries 0, 3, 6 and so on are in Hindi.
  for (int i = 0; i < count; ++i) {
    const FormAreas result = CountCalculator::rectangle().calculate(rects, 1);
    texts.append(QString::fromStdString(
        CountCalculator::rectangle()
            .historyEntry(rects, result, QStringLiteral("ft"), i % 3 == 0 ? Language::Hindi : Language::English, start.addSecs(-60 * i))
            .toJsonText()));
  }
  return texts;
}

void openHistory(benchmark::State& state) {
  QTemporaryDir dir;
  const QString prefs = dir.filePath(QStringLiteral("prefs.json"));
  {
    // The block ends this store's life before the context is given the same file.
    platform::PreferenceStore store(prefs);
    store.setStringList(HistoryStorage::key(), storedTexts(static_cast<int>(state.range(0))));
  }
  AppContext context(AppContext::Services{platform::Settings{}, platform::HostInfo{}, platform::PluginDirectory{}, prefs, nullptr});
  QWidget window;
  window.resize(1280, 720);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* navigator = new Navigator(&window);
  layout->addWidget(navigator);
  // Declared after the context and the window, so it is destroyed before both.
  OverlayHost overlays(&window);
  navigator->push(new QLabel(QStringLiteral("home")));
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // Building the screen, pushing it and grabbing the window are all timed.
    navigator->push(new HistoryScreen(Shell{context, *navigator, overlays}));
    // The first paint: the window as it stands after the screen is shown.
    QImage frame = window.grab().toImage();
    benchmark::DoNotOptimize(frame);
    state.PauseTiming();
    // Back to the home label with the clock stopped, so each iteration pushes onto the same stack
    // and pending events do not count in the next one.
    navigator->pop();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

// The argument arrives as state.range(0), the number of stored entries. The library may call the
// function several times to settle the iteration count, and each call writes a fresh preference
// file outside the timed loop.
BENCHMARK(openHistory)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this has to come first;
  // it replaces any value already set.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

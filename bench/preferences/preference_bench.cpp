// What one keypad key and one "Calculate Area" save cost the UI thread, with a calculation history
// of 0, 1k, 10k and 50k entries in the preference file. Measured as the program runs them: the
// call itself plus the event-loop turn that follows it (where the store hands its snapshot to the
// writer). The durable write that follows runs on the writer's thread; it is waited for outside the
// timed part, as a user's next key comes long after, and timed on its own in BM_DurableSave.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "core/keypad/calculator_state.h"
#include "core/calculators/count_calculator.h"
#include "platform/preference_store.h"
#include "core/history/history_storage.h"

using namespace zemlora;

namespace {

CalculationHistoryModel entry(int i) {
  const CountCalculator::Figures rects = {{"12", "10"}, {"25.5", "40"}, {"7", "3.25"}};
  const QDateTime start(QDate(2025, 3, 5), QTime(14, 7, 0, 123));
  const Language language = i % 3 == 0 ? Language::Hindi : Language::English;
  const FormAreas result = CountCalculator::rectangle().calculate(rects, 1);
  return CountCalculator::rectangle().historyEntry(rects, result, QStringLiteral("ft"), language, start.addSecs(-60 * i));
}

// A preference file as a user's would look after a while: the history, the keypad's lines, the
// cached land-unit tables and the small settings.
struct StoreFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("preferences.json"));

  explicit StoreFile(int entries) {
    platform::PreferenceStore store(path);
    QStringList texts;
    texts.reserve(entries);
    for (int i = 0; i < entries; ++i) texts.append(QString::fromStdString(entry(i).toJsonText()));
    store.setStringList(HistoryStorage::key(), texts);
    QStringList lines;
    for (int i = 0; i < 20; ++i) lines << QStringLiteral("%1+%1 = %2").arg(i).arg(2 * i);
    store.setStringList(QString::fromLatin1(CalculatorState::kHistoryKey), lines);
    store.setString(QStringLiteral("location_units_data"), QString(64 * 1024, QLatin1Char('u')));
    store.setString(QStringLiteral("location_units_version"), QStringLiteral("3"));
    store.setBool(QStringLiteral("isHindi"), false);
    store.setBool(QStringLiteral("split_mode"), true);
    waitUntilWritten(store);
  }

  static void waitUntilWritten(platform::PreferenceStore& store) {
    if (!QCoro::waitFor(store.flush())) qFatal("preferences not written: %s", qPrintable(store.lastError()));
  }
};

using Clock = std::chrono::steady_clock;

// Times `step` and the event-loop turn after it on this (the UI) thread; then lets the write settle.
template <class Step>
void runTimed(benchmark::State& state, platform::PreferenceStore& store, Step step) {
  for (auto _ : state) {
    const auto start = Clock::now();
    step();
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    StoreFile::waitUntilWritten(store);
  }
}

void BM_KeypadKey(benchmark::State& state) {
  StoreFile file(static_cast<int>(state.range(0)));
  platform::PreferenceStore store(file.path);
  CalculatorState keypad(store);
  bool type = true;
  runTimed(state, store, [&] {
    // Typing and taking back a digit keeps the line short however long the run.
    if (type)
      keypad.add(u'7');
    else
      keypad.backspace();
    type = !type;
  });
}

void BM_HistorySave(benchmark::State& state) {
  StoreFile file(static_cast<int>(state.range(0)));
  platform::PreferenceStore store(file.path);
  const CalculationHistoryModel saved = entry(1);
  runTimed(state, store, [&] { HistoryStorage::saveCalculation(store, saved); });
}

// Saves back to back, each while the write of the one before is still under way: the worst case,
// where the store's list is shared with the writer and a save copies it (the list, not the texts).
void BM_HistorySaveDuringWrite(benchmark::State& state) {
  StoreFile file(static_cast<int>(state.range(0)));
  platform::PreferenceStore store(file.path);
  const CalculationHistoryModel saved = entry(1);
  HistoryStorage::saveCalculation(store, saved);
  QCoreApplication::processEvents();  // a write is under way from here on
  for (auto _ : state) {
    const auto start = Clock::now();
    HistoryStorage::saveCalculation(store, saved);
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  StoreFile::waitUntilWritten(store);
}

// The whole road of one save until it is on disk (writer thread included), for scale.
void BM_DurableSave(benchmark::State& state) {
  StoreFile file(static_cast<int>(state.range(0)));
  platform::PreferenceStore store(file.path);
  const CalculationHistoryModel saved = entry(1);
  for (auto _ : state) {
    HistoryStorage::saveCalculation(store, saved);
    StoreFile::waitUntilWritten(store);
  }
}

// A fixed number of presses: the timed part is tiny, so a time-driven run would wait for
// thousands of durable writes.
void sizes(benchmark::internal::Benchmark* b) {
  for (int entries : {0, 1000, 10000, 50000}) b->Arg(entries);
  b->Iterations(60)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_KeypadKey)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_HistorySave)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_HistorySaveDuringWrite)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_DurableSave)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

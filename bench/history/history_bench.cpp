// Opening the history: decoding every stored entry, as the history screen does before its first
// paint. Compared side by side with the bare JSON parse of the same texts, so the ratio shows what
// building the entries costs on top of reading them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/calculators/count_calculator.h"
#include "platform/preference_store.h"
#include "core/history/history_storage.h"

using namespace zemlora;

namespace {

constexpr int kEntries = 10000;

// One realistic history: rectangle entries of three figures, every third one in Hindi.
QStringList storedTexts() {
  QStringList texts;
  texts.reserve(kEntries);
  const CountCalculator::Figures rects = {{"12", "10"}, {"25.5", "40"}, {"7", "3.25"}};
  const QDateTime start(QDate(2025, 3, 5), QTime(14, 7, 0, 123));
  for (int i = 0; i < kEntries; ++i) {
    const Language language = i % 3 == 0 ? Language::Hindi : Language::English;
    const FormAreas result = CountCalculator::rectangle().calculate(rects, 1);
    const auto entry =
        CountCalculator::rectangle().historyEntry(rects, result, QStringLiteral("ft"), language, start.addSecs(-60 * i));
    texts.append(QString::fromStdString(entry.toJsonText()));
  }
  return texts;
}

struct Fixture {
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("prefs.json"));
  QStringList texts = storedTexts();
  Fixture() {
    platform::PreferenceStore store(file);
    store.setStringList(HistoryStorage::key(), texts);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ParseJsonOnly(benchmark::State& state) {
  const QStringList& texts = fixture().texts;
  for (auto _ : state) {
    std::size_t objects = 0;
    for (const QString& text : texts) {
      const QByteArray utf8 = text.toUtf8();
      objects += nlohmann::ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size()).size();
    }
    benchmark::DoNotOptimize(objects);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LoadAllHistory(benchmark::State& state) {
  platform::PreferenceStore store(fixture().file);
  for (auto _ : state) {
    const auto loaded = HistoryStorage::loadAllHistory(store);
    if (loaded.entries.size() != kEntries) state.SkipWithError("entries lost");
    benchmark::DoNotOptimize(loaded.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

// The screen's whole load from cold: read the preference file, then decode.
void BM_OpenStoreAndLoad(benchmark::State& state) {
  for (auto _ : state) {
    platform::PreferenceStore store(fixture().file);
    const auto loaded = HistoryStorage::loadAllHistory(store);
    benchmark::DoNotOptimize(loaded.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStoreAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Start-up cost of the unit provider on the shipped tables (goal: under 20 ms per init).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/location_units/global_area_unit_provider.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace {

using namespace zemlora;

QString dataFolder() { return QDir(QString::fromUtf8(ZEMLORA_BENCH_SOURCE_DIR)).filePath(QStringLiteral("data")); }

// `cached`: a later start, the tables read from the preference store's cache; otherwise the first
// start, which reads the document from the configuration folder and stores it.
void runInit(benchmark::State& state, bool cached) {
  const platform::Settings settings = platform::Settings::fromJson({{"configHost", "config"}}, dataFolder());
  platform::NetworkHttpClient http;
  http.addLocalRoot(dataFolder());
  QTemporaryDir dir;
  const QString prefsFile = dir.filePath(QStringLiteral("prefs.json"));
  if (cached) {
    platform::PreferenceStore prefs(prefsFile);
    GlobalAreaUnitProvider warm(prefs, http, settings);
    QCoro::waitFor(warm.init());
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!cached) QFile::remove(prefsFile);
    platform::PreferenceStore prefs(prefsFile);
    GlobalAreaUnitProvider provider(prefs, http, settings);
    state.ResumeTiming();
    QCoro::waitFor(provider.init());
    if (!provider.isLoaded()) state.SkipWithError("the shipped tables did not load");
  }
}

void BM_ProviderInit_CachedTables(benchmark::State& state) { runInit(state, true); }
void BM_ProviderInit_FirstStart(benchmark::State& state) { runInit(state, false); }

BENCHMARK(BM_ProviderInit_CachedTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProviderInit_FirstStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Opening the assistant with 500 stored chats of 200 lines each: the store's share of the first
// paint (open the chat box from its file, tidy it, list the chats for the drawer, measure the
// storage use), beside opening the box alone; and switching chats (reading one back).
// The screen's own painting is not measured here.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "core/assistant/chat_store.h"
#include "quarn/box.h"

using namespace zemlora;

namespace {

constexpr int kChats = 500;
constexpr int kLines = 200;
const QDateTime kNow(QDate(2026, 1, 5), QTime(10, 0));

ChatSession chat(int index) {
  // Each chat starts an hour before the previous one: chat 0 at kNow, chat 499 nearly 21 days
  // earlier.
  ChatSession session = ChatSession::start(kNow.addSecs(-3600LL * index));
  session.title = QStringLiteral("Bigha aur kattha %1").arg(index);
  for (int i = 0; i < kLines; ++i) {
    if (i % 2 == 0) {
      session.messages.append({QStringLiteral("Ek bigha me kitne kattha hote hain, Patna me? (%1)").arg(i), Sender::User, {}, {}, {}});
    } else if (i % 40 == 39) {
      session.messages.append({QString(), Sender::Amin, QStringLiteral("https://www.youtube.com/watch?v=abc%1").arg(i),
                               QStringLiteral("Bigha explained"), QStringLiteral("https://img.youtube.com/vi/abc/hqdefault.jpg")});
    } else {
      session.messages.append({QStringLiteral("बिहार में 1 बीघा = 20 कट्ठा, 1 कट्ठा = 20 धुर। Patna me 1 kattha 1361.25 sq ft hota hai. ✅"),
                               Sender::Amin, {}, {}, {}});
    }
  }
  return session;
}

struct Fixture {
  QTemporaryDir dir;
  QStringList ids;
  Fixture() {
    quarn::QuarnImpl registry;
    registry.init(dir.path());
    auto box = QCoro::waitFor(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName));
    ChatStore store(box);
    for (int i = 0; i < kChats; ++i) {
      const ChatSession session = chat(i);
      store.save(session);
      ids << session.id;
    }
    // Nothing waits on the saves above, so one extra entry is put and deleted with a wait on each,
    // as the last box operations before the registry goes out of scope. The deletion leaves the
    // stored chats as they were.
    QCoro::waitFor(QCoro::Task<void>(box->put("last", quarn::ValueMap{})));
    QCoro::waitFor(box->deleteKey("last").operator QCoro::Task<void>());
  }
};

Fixture& fixture() {
  // Built on the first call, which each benchmark makes before its timed loop, so writing the
  // chats is not measured. The folder then lasts until the process ends, shared by all three
  // benchmarks.
  static Fixture f;
  return f;
}

void BM_OpenBoxOnly(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    // A new registry per iteration makes the box open from its file again; its teardown falls
    // inside the timing, here and in BM_OpenAssistant alike.
    quarn::QuarnImpl registry;
    registry.init(f.dir.path());
    auto box = QCoro::waitFor(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName));
    benchmark::DoNotOptimize(box->length());
  }
}

void BM_OpenAssistant(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    quarn::QuarnImpl registry;
    registry.init(f.dir.path());
    ChatStore store(QCoro::waitFor(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName)));
    // The fixed kNow, not the clock, keeps the chats' ages the same in every run.
    store.normalize(kNow);
    const auto list = store.summaries();
    const qint64 used = store.usedCharacters();
    benchmark::DoNotOptimize(list.size());
    benchmark::DoNotOptimize(used);
  }
}

void BM_SwitchChat(benchmark::State& state) {
  Fixture& f = fixture();
  quarn::QuarnImpl registry;
  registry.init(f.dir.path());
  ChatStore store(QCoro::waitFor(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName)));
  int next = 0;
  for (auto _ : state) {
    const auto session = store.read(f.ids[next], kNow);
    benchmark::DoNotOptimize(session->messages.size());
    // 97 shares no factor with 500, so the steps 0, 97, 194, 291, 388, 485, 82 and so on reach
    // every chat once before any repeats.
    next = (next + 97) % kChats;
  }
}

BENCHMARK(BM_OpenBoxOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAssistant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchChat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the benchmarks run, as QCoro::waitFor spins a Qt event loop for tasks that
  // are not yet finished.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

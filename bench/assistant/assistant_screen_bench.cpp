// The assistant screen over a chat box of 500 stored chats of 200 lines each, measured the way the
// program meets it: the box opened by the start-up from its file (not timed), then the screen
// pushed and the window painted for the first time in the run (goal: under 200 ms); a chat chosen
// in the history drawer, read back and painted (goal: under 50 ms); and the drawer itself opened
// over the 500 chats. Beside them the same screen over an empty box, so the ratio shows what the
// stored chats cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/app/app_context.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/assistant_services.h"
#include "core/assistant/chat_store.h"
#include "quarn/box_impl.h"
#include "quarn/quarn_impl.h"
#include "ui/assistant/virtual_amin_history_drawer.h"
#include "ui/assistant/virtual_amin_screen.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

using namespace zemlora;

namespace {

constexpr int kLines = 200;
const QDateTime kNow(QDate(2026, 1, 5), QTime(10, 0));

ChatSession chat(int index) {
  ChatSession session = ChatSession::start(kNow.addSecs(-3600LL * index));
  session.title = QStringLiteral("Bigha aur kattha %1").arg(index);
  for (int i = 0; i < kLines; ++i) {
    if (i % 2 == 0) {
      session.messages.append({QStringLiteral("Ek bigha me kitne kattha hote hain, Patna me? (%1)").arg(i), Sender::User, {}, {}, {}});
    } else if (i % 40 == 39) {
      session.messages.append({QString(), Sender::Amin, QStringLiteral("https://www.youtube.com/watch?v=abc%1").arg(i),
                               QStringLiteral("Bigha explained"), QStringLiteral("https://127.0.0.1:1/vi/abc/hqdefault.jpg")});
    } else {
      session.messages.append({QStringLiteral("बिहार में 1 बीघा = 20 कट्ठा, 1 कट्ठा = 20 धुर। Patna me 1 kattha 1361.25 sq ft hota hai. ✅"),
                               Sender::Amin, {}, {}, {}});
    }
  }
  return session;
}

// A chat box file of `chats` chats, written once per size.
struct StoredChats {
  QTemporaryDir dir;
  QStringList ids;
  explicit StoredChats(int chats) {
    quarn::QuarnImpl registry;
    registry.init(dir.filePath(QStringLiteral("boxes")));
    auto box = QCoro::waitFor(registry.openBox<quarn::ValueMap>(QString::fromLatin1(ChatStore::kBoxName)));
    ChatStore store(box);
    for (int i = 0; i < chats; ++i) {
      const ChatSession session = chat(i);
      store.save(session);
      ids << session.id;
    }
    QCoro::waitFor(QCoro::Task<void>(box->put("flush", quarn::ValueMap{})));
    QCoro::waitFor(QCoro::Task<void>(box->deleteKey("flush")));
  }
};

StoredChats& stored(int chats) {
  static std::map<int, std::unique_ptr<StoredChats>> made;
  auto& slot = made[chats];
  if (!slot) slot = std::make_unique<StoredChats>(chats);
  return *slot;
}

// A started program: its context with the chat box open, a window with the navigator over a home.
struct Program {
  std::unique_ptr<AppContext> context;
  QWidget window;
  Navigator* navigator;
  std::unique_ptr<OverlayHost> overlays;

  explicit Program(StoredChats& chats) {
    // The trending questions come from a folder that has none: no network, no cards.
    context = std::make_unique<AppContext>(AppContext::Services{
        platform::Settings::fromJson({{"configHost", chats.dir.filePath(QStringLiteral("host")).toStdString()}},
                                     chats.dir.path()),
        platform::HostInfo{}, platform::PluginDirectory{}, chats.dir.filePath(QStringLiteral("prefs.json")), nullptr});
    context->boxStore().init(chats.dir.filePath(QStringLiteral("boxes")));
    QCoro::waitFor(context->boxStore().openBox<quarn::ValueMap>(QString::fromLatin1(ChatStore::kBoxName)));
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator = new Navigator(&window);
    layout->addWidget(navigator);
    overlays = std::make_unique<OverlayHost>(&window);
    navigator->push(new QLabel(QStringLiteral("home")));
    window.show();
    QApplication::processEvents();
  }
  Shell shell() { return Shell{*context, *navigator, *overlays}; }
  void paint() {
    QImage frame = window.grab().toImage();
    benchmark::DoNotOptimize(frame);
  }
};

void openAssistant(benchmark::State& state) {
  StoredChats& chats = stored(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(chats);
    state.ResumeTiming();
    program->navigator->push(new VirtualAminScreen(program->shell()));
    program->paint();
    state.PauseTiming();
    program.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void switchChat(benchmark::State& state) {
  StoredChats& chats = stored(static_cast<int>(state.range(0)));
  Program program(chats);
  program.navigator->push(new VirtualAminScreen(program.shell()));
  program.paint();
  AssistantServices& services = AssistantServices::of(*program.context);
  int next = 0;
  for (auto _ : state) {
    // What choosing a chat in the drawer does: read it back, open it, paint.
    const auto session = services.store().read(chats.ids[next], QDateTime::currentDateTime());
    services.chat().openChat(*session);
    program.paint();
    next = (next + 97) % static_cast<int>(chats.ids.size());
  }
}

void openDrawer(benchmark::State& state) {
  StoredChats& chats = stored(static_cast<int>(state.range(0)));
  Program program(chats);
  program.navigator->push(new VirtualAminScreen(program.shell()));
  program.paint();
  auto* screen = qobject_cast<VirtualAminScreen*>(program.navigator->currentWidget());
  for (auto _ : state) {
    screen->openHistory();
    program.paint();
    state.PauseTiming();
    program.overlays->closeAll();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(openAssistant)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(switchChat)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(openDrawer)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

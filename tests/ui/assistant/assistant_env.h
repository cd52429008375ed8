/*
 * Builds a working assistant for a test: writes the configuration files into a temporary home,
 * creates an AppContext that reads them, opens the chat box and shows a window with a Navigator
 * and an OverlayHost. A test first fills the box or replaces files, then pushes a screen with
 * open(), which hands it the context, navigator and overlays through shell(). Replies of the
 * servers arrive through the event loop, so their effects are awaited with waitUntil() instead of
 * being read straight after the call.
 */
#pragma once

#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/app/app_config.h"
#include "core/app/app_context.h"
#include "core/assistant/assistant_services.h"
#include "core/assistant/chat_store.h"
#include "fake_backend.h"
#include "loopback_server.h"
#include "memory_credential_store.h"
#include "quarn/quarn_impl.h"
#include "shell_env.h"
#include "temp_home.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/shell.h"

namespace zemlora::test {

// The assistant over loopback servers only: the fake backend answers "/ask", a media server plays
// the oEmbed service ("/embed": titles by video id, 404 for "missing") and serves a thumbnail
// ("/thumb.png"); the video thumbnail host refuses connections. The chat box is open in a temporary
// home, the trending questions are a document of the local configuration host.
class AssistantEnv {
public:
  explicit AssistantEnv(QSize size = {800, 600}) {
    // QFile creates files but no folders, so the folder has to be there before the first
    // writeFile() into it.
    QDir(home.path()).mkpath(QStringLiteral("host"));
    writeFile(QStringLiteral("host/desktop_appconfig.json"),
              QByteArray::fromStdString(nlohmann::json{{"backend", {{"base_url", backend.baseUrl().toStdString()}}}}.dump()));
    setTrending({"Ek bigha me kitne kattha?", "Dakhil kharij kaise karein?", "Jamabandi kya hai?",
                 "Khesra number kaise dekhein?"});
    const QString mediaHost = media.url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
    nlohmann::json settings{{"configHost", home.file(QStringLiteral("host")).toStdString()},
                            {"videoTitleHost", mediaHost.toStdString()},
                            {"videoThumbnailHost", "127.0.0.1:1"}};
    AppContext::Services services{
        platform::Settings::fromJson(settings, home.path()), platform::HostInfo{},
        platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
          return QByteArray(name) == terrawick::plugins::UrlLauncher::kRegistrarName ? &launcher : nullptr;
        }),
        home.file(QStringLiteral("prefs.json")), nullptr, std::make_shared<MemoryCredentialStore>()};
    context = std::make_unique<AppContext>(std::move(services));
    // The storage gets its folder before a box is opened in it, and box() later fetches the box
    // opened here. The configuration is loaded after the file with the fake backend's address has
    // been written.
    context->boxStore().init(home.file(QStringLiteral("boxes")));
    runTask(context->boxStore().openBox<quarn::ValueMap>(QString::fromLatin1(ChatStore::kBoxName)));
    runTask(context->appConfig().load());
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator = new Navigator(&window);
    layout->addWidget(navigator);
    overlays = std::make_unique<OverlayHost>(&window);
    window.show();
  }

  Shell shell() { return Shell{*context, *navigator, *overlays}; }
  AssistantServices& services() { return AssistantServices::of(*context); }
  ChatStore& store() { return services().store(); }
  std::shared_ptr<quarn::BoxImpl> box() {
    return context->boxStore().box<quarn::ValueMap>(QString::fromLatin1(ChatStore::kBoxName));
  }

  // Screen's constructor has to take the Shell first, then `args`. Pending events are processed
  // once, which does not wait for replies still on their way.
  template <typename Screen, typename... Args>
  Screen* open(Args&&... args) {
    auto* screen = new Screen(shell(), std::forward<Args>(args)...);
    navigator->push(screen);
    QApplication::processEvents();
    return screen;
  }

  // `name` is relative to the temporary home. WriteOnly truncates, so a second call for the same
  // name replaces the content; a test overrides the constructor's trending questions that way.
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(home.file(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  void setTrending(const std::vector<std::string>& questions) {
    writeFile(QStringLiteral("host/trending_questions.json"), QByteArray::fromStdString(nlohmann::json{{"questions", questions}}.dump()));
  }
  // A stored chat of `lines` question/answer lines, answered at `answered`.
  void storeChat(const QString& id, const QString& title, int lines, const QDateTime& answered, bool pinned = false) {
    ChatSession chat;
    chat.id = id;
    chat.title = title;
    chat.createdAt = answered.addSecs(-60);
    chat.lastUpdatedAt = answered;
    // Senders alternate, starting with the user: of 4 lines, 0 and 2 are questions, 1 and 3
    // answers.
    for (int i = 0; i < lines; ++i)
      chat.messages.append({QStringLiteral("line %1").arg(i), i % 2 ? Sender::Amin : Sender::User, {}, {}, {}});
    // Written straight into the box and not through ChatStore::save(), so the test decides the
    // times and the pin.
    runTask(QCoro::Task<void>(box()->put(quarn::Key(id), chat.toValue(pinned))));
  }
  static QByteArray thumbnailPng() {
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  // The order of the members matters: they are destroyed from last to first, so the overlays and
  // the window go before the context, and the context goes before the launcher, the servers and
  // the home.
  TempHome home;
  FakeBackend backend;
  LoopbackServer media{[](const LoopbackServer::Request& request) {
    const QUrl url(QString::fromLatin1(request.path));
    if (url.path() == QLatin1String("/thumb.png")) return LoopbackServer::response(200, "image/png", thumbnailPng());
    const QString video = QUrlQuery(url).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    if (url.path() != QLatin1String("/embed") || video.contains(QLatin1String("missing")))
      return LoopbackServer::response(404, "text/plain", "no");
    return LoopbackServer::response(200, "application/json; charset=utf-8",
                                    R"({"title": "Bigha aur Kattha – पूरी जानकारी", "type": "video"})");
  }};
  RecordingUrlLauncher launcher;
  std::unique_ptr<AppContext> context;
  QWidget window;
  // A child of the window, which deletes it.
  Navigator* navigator;
  std::unique_ptr<OverlayHost> overlays;
};

// Runs the event loop until `done` holds, and returns false if it still does not hold after
// `timeoutMs`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace zemlora::test

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/chat_store.h"
#include "core/assistant/virtual_amin_ai_service.h"
#include "loopback_server.h"
#include "platform/network_http_client.h"
#include "platform/settings.h"
#include "quarn/box.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;
using test::LoopbackServer;

// A chat box, a backend whose answers wait until the test releases them, and the assistant's state.
class AminChat : public ::testing::Test {
protected:
  AminChat() {
    registry.init(home.path());
    test::runTask(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName));
    store = std::make_unique<ChatStore>(registry.box<quarn::ValueMap>(ChatStore::kBoxName));
    settings = platform::Settings::fromJson({{"configHost", configHost.baseUrl().toStdString()}}, {});
    const QString base = backend.url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
    configHost.setJson("desktop_appconfig.json",
                       QByteArray::fromStdString(Json{{"backend", {{"base_url", base.toStdString()}}}}.dump()));
    test::runTask(config.load());
    state = std::make_unique<AminChatState>(*store, service, "img.example.com", [this] { return clock = clock.addMSecs(1); });
  }
  // Answers the oldest waiting question.
  void release(const QByteArray& body) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting.isEmpty(); }, 5000));
    QTcpSocket* socket = waiting.takeFirst();
    socket->write(LoopbackServer::response(200, "application/json", body));
    socket->disconnectFromHost();
  }
  bool answered(const QString& id, int lines) {
    return QTest::qWaitFor([&] { auto chat = store->read(id, clock); return chat && chat->messages.size() == lines; }, 5000);
  }

  test::TempHome home;
  quarn::QuarnImpl registry;
  std::unique_ptr<ChatStore> store;
  QList<QTcpSocket*> waiting;
  LoopbackServer backend{[this](const LoopbackServer::Request&, QTcpSocket* socket) { waiting << socket; }};
  test::ConfigHostServer configHost;
  platform::Settings settings;
  platform::NetworkHttpClient http;
  AppConfig config{http, settings};
  VirtualAminAIService service{http, config};
  QDateTime clock{QDate(2025, 3, 5), QTime(10, 0)};
  std::unique_ptr<AminChatState> state;
};

TEST_F(AminChat, AnAnswerLandsInTheChatThatAskedAfterTheUserMovedOn) {
  const QString asking = state->currentChat().id;
  EXPECT_EQ(state->ask("  Ek bigha me kitne kattha hote hain aur dhur kitne?  "), AminChatState::Asked::Sent);
  EXPECT_TRUE(state->isTyping());
  EXPECT_EQ(state->ask("again"), AminChatState::Asked::Waiting);
  EXPECT_EQ(state->currentChat().title, "Ek bigha me kitne kattha hote ");  // the first 30 characters

  state->startNewChat();
  const QString other = state->currentChat().id;
  ASSERT_NE(other, asking);
  EXPECT_FALSE(state->isTyping());
  QSignalSpy arrived(state.get(), &AminChatState::answerArrived);
  release(R"({"answer": "20 kattha", "video": {"url": "https://www.youtube.com/watch?v=abc&t=3"}})");
  ASSERT_TRUE(answered(asking, 3));
  EXPECT_TRUE(state->currentChat().messages.isEmpty());  // the open chat is not touched
  EXPECT_EQ(state->currentChat().id, other);
  const ChatSession stored = *store->read(asking, clock);
  EXPECT_EQ(stored.messages[1].text, "20 kattha");
  EXPECT_EQ(stored.messages[2].thumbnail, QString("https://img.example.com/vi/abc/hqdefault.jpg"));
  ASSERT_EQ(arrived.count(), 1);
  EXPECT_EQ(arrived[0][0].toString(), asking);
  EXPECT_EQ(arrived[0][1].toInt(), 1);
}

TEST_F(AminChat, GoingBackToTheWaitingChatShowsItsAnswer) {
  const ChatSession first = state->currentChat();
  state->ask("Q1");
  state->startNewChat();
  state->openChat(first);  // as the drawer would hand it back, without the question
  ASSERT_EQ(state->currentChat().messages.size(), 1);
  EXPECT_TRUE(state->isTyping());
  release(R"({"answer": "A1"})");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->currentChat().messages.size() == 2; }, 5000));
  EXPECT_EQ(state->currentChat().messages[1].text, "A1");
  EXPECT_TRUE(answered(first.id, 2));
}

TEST_F(AminChat, AChatDeletedWhileWaitingIsNotWrittenAgain) {
  const QString id = state->currentChat().id;
  state->ask("Q1");
  release(R"({"answer": "A1"})");
  ASSERT_TRUE(answered(id, 2));
  state->ask("Q2");
  store->remove(id);  // from the drawer, while the answer is on its way
  release(R"({"answer": "A2"})");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->currentChat().messages.size() == 4; }, 5000));
  test::runTask(QCoro::Task<void>(store->box().put("flush", quarn::ValueMap{})));
  EXPECT_FALSE(store->read(id, clock).has_value());
}

TEST_F(AminChat, BlankQuestionsAreNotSent) {
  EXPECT_EQ(state->ask(" \n "), AminChatState::Asked::Empty);
  EXPECT_TRUE(state->currentChat().messages.isEmpty());
  EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(VideoThumbnail, TakesTheVideoIdFromTheAddress) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "https://i.example/vi/dQw4w9WgXcQ/hqdefault.jpg"},
      {"https://www.youtube.com/watch?feature=x&v=abc", "https://i.example/vi/abc/hqdefault.jpg"},
      {"https://youtu.be/xyz", "https://i.example/vi/xyz/hqdefault.jpg"},
      {"https://youtu.be/a/../..?q=1#f", "https://i.example/vi/..%3Fq%3D1%23f/hqdefault.jpg"},
  };
  for (const auto& [url, thumbnail] : cases)
    EXPECT_EQ(AminChatState::thumbnailFor(QString::fromUtf8(url), "i.example"), QString::fromUtf8(thumbnail)) << url;
}

}  // namespace
}  // namespace zemlora

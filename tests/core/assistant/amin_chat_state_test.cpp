/*
 * Plays a conversation with the assistant against a chat box and a loopback backend that holds
 * each question until the test releases it, so that moves made while an answer is pending happen
 * in a fixed order. A question goes from ask() through the service to a socket in waiting;
 * release() answers it, and the answer goes to the chat that asked, in the box and, if that chat
 * is open, on the screen. The message list, the history list and the storage usage are checked on
 * top of this. Answers arrive through the event loop, so a test waits for a visible result before
 * it compares anything.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/amin_message_list_model.h"
#include "core/assistant/chat_history_list_model.h"
#include "core/assistant/video_link.h"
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
  // The steps depend on each other: the box is opened before the store is made from it, and the
  // configuration names the backend's address before config loads it. The state comes last because
  // it needs the store and the service.
  AminChat() {
    registry.init(home.path());
    test::runTask(registry.openBox<quarn::ValueMap>(ChatStore::kBoxName));
    store = std::make_unique<ChatStore>(registry.box<quarn::ValueMap>(ChatStore::kBoxName));
    settings = platform::Settings::fromJson({{"configHost", configHost.baseUrl().toStdString()}}, {});
    const QString base = backend.url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
    configHost.setJson("desktop_appconfig.json",
                       QByteArray::fromStdString(Json{{"backend", {{"base_url", base.toStdString()}}}}.dump()));
    test::runTask(config.load());
    // Each reading moves the clock on by one millisecond, first 10:00:00.001, then 10:00:00.002,
    // so two chats started one after the other never get the same time.
    state = std::make_unique<AminChatState>(*store, service, "img.example.com", [this] { return clock = clock.addMSecs(1); });
  }
  // Answers the oldest waiting question.
  void release(const QByteArray& body) {
    // The request may still be on its way when a test calls this, so wait for its socket first. On
    // a timeout ASSERT_TRUE leaves this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting.isEmpty(); }, 5000));
    QTcpSocket* socket = waiting.takeFirst();
    socket->write(LoopbackServer::response(200, "application/json", body));
    socket->disconnectFromHost();
  }
  // Looks at the stored chat, not the open one. The count covers each line, so a question answered
  // with text and a video makes 3.
  bool answered(const QString& id, int lines) {
    return QTest::qWaitFor([&] { auto chat = store->read(id, clock); return chat && chat->messages.size() == lines; }, 5000);
  }

  // Members are destroyed from the bottom up: the state goes before the service and store it uses,
  // and the temporary home outlives the registry that works in it. The list of sockets stands
  // before the backend because the backend's handler fills it.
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
  // The title is cut from the trimmed question, so the two leading spaces do not count. The cut
  // itself is not trimmed again: character 30 is the space after "hote".
  EXPECT_EQ(state->currentChat().title, "Ek bigha me kitne kattha hote ");  // the first 30 characters

  state->startNewChat();
  const QString other = state->currentChat().id;
  ASSERT_NE(other, asking);
  // Typing belongs to the chat that asked, so a new chat can take a question at once.
  EXPECT_FALSE(state->isTyping());
  QSignalSpy arrived(state.get(), &AminChatState::answerArrived);
  release(R"({"answer": "20 kattha", "video": {"url": "https://www.youtube.com/watch?v=abc&t=3"}})");
  ASSERT_TRUE(answered(asking, 3));
  EXPECT_TRUE(state->currentChat().messages.isEmpty());  // the open chat is not touched
  EXPECT_EQ(state->currentChat().id, other);
  const ChatSession stored = *store->read(asking, clock);
  EXPECT_EQ(stored.messages[1].text, "20 kattha");
  EXPECT_EQ(stored.messages[2].thumbnail, QString("https://img.example.com/vi/abc/hqdefault.jpg"));
  // The signal names the chat and the index of the answer line: 1, after the question at 0 and
  // before the video at 2.
  ASSERT_EQ(arrived.count(), 1);
  EXPECT_EQ(arrived[0][0].toString(), asking);
  EXPECT_EQ(arrived[0][1].toInt(), 1);
}

TEST_F(AminChat, GoingBackToTheWaitingChatShowsItsAnswer) {
  // This copy is taken before the question and has no lines. Opening it must still bring the
  // question back, or the answer would land in a chat without it.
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
  // The first round puts the chat into the box, so the removal below has something to delete.
  ASSERT_TRUE(answered(id, 2));
  state->ask("Q2");
  store->remove(id);  // from the drawer, while the answer is on its way
  release(R"({"answer": "A2"})");
  // The open chat still receives its fourth line, after Q1, A1 and Q2; the deletion affects the
  // box alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->currentChat().messages.size() == 4; }, 5000));
  // Awaiting a write of an unrelated key gives a late write of the deleted chat time to show, so
  // the check below does not pass merely by being early.
  test::runTask(QCoro::Task<void>(store->box().put("flush", quarn::ValueMap{})));
  EXPECT_FALSE(store->read(id, clock).has_value());
}

TEST_F(AminChat, BlankQuestionsAreNotSent) {
  EXPECT_EQ(state->ask(" \n "), AminChatState::Asked::Empty);
  EXPECT_TRUE(state->currentChat().messages.isEmpty());
  EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(VideoThumbnail, TakesTheVideoIdFromTheAddress) {
  // The id is the v parameter wherever it stands in the query, or else the text after the last
  // slash. In the last case that text is "..?q=1#f"; its ?, = and # are percent-encoded, so the id
  // stays a single path segment.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "https://i.example/vi/dQw4w9WgXcQ/hqdefault.jpg"},
      {"https://www.youtube.com/watch?feature=x&v=abc", "https://i.example/vi/abc/hqdefault.jpg"},
      {"https://youtu.be/xyz", "https://i.example/vi/xyz/hqdefault.jpg"},
      {"https://youtu.be/a/../..?q=1#f", "https://i.example/vi/..%3Fq%3D1%23f/hqdefault.jpg"},
  };
  for (const auto& [url, thumbnail] : cases)
    EXPECT_EQ(AminChatState::thumbnailFor(QString::fromUtf8(url), "i.example"), QString::fromUtf8(thumbnail)) << url;
}

// What the message list shows while an answer is awaited and typed out.
TEST_F(AminChat, TheListTypesTheAnswerOutAndShowsTheVideoAfterIt) {
  using Kind = AminMessageListModel::Kind;
  AminMessageListModel model(*state);
  const auto kind = [&](int row) { return static_cast<Kind>(model.index(row).data(AminMessageListModel::KindRole).toInt()); };
  state->ask("Q1");
  ASSERT_EQ(model.rowCount(), 2);  // the question and the typing indicator
  EXPECT_EQ(kind(1), Kind::TypingIndicator);
  release(R"({"answer": "दो 👍🏽", "video": {"url": "https://youtu.be/xyz"}})");
  // The answer takes over row 1 from the typing indicator, so the row count stays at 2 while the
  // video is held back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.typingRow() == 1; }, 5000));
  // The chat holds the whole answer at once; the list shows it step by step, the video afterwards.
  EXPECT_EQ(state->currentChat().messages.size(), 3);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(kind(1), Kind::Text);
  QStringList shown{model.index(1).data().toString()};
  // A negative delay means that nothing is left to type. The loop advances by hand, so the test
  // does not wait out the delays.
  while (model.nextDelayMs() >= 0) {
    model.advanceTyping();
    shown << model.index(1).data().toString();
  }
  // The list begins with the empty text before the first step. The emoji and its skin tone appear
  // in one step, as they form one visible character.
  EXPECT_EQ(shown, QStringList({"", QString::fromUtf8("दो"), QString::fromUtf8("दो "), QString::fromUtf8("दो 👍🏽")}));
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(kind(2), Kind::Video);
  EXPECT_EQ(model.index(2).data(AminMessageListModel::ThumbnailRole).toString(), "https://img.example.com/vi/xyz/hqdefault.jpg");

  // Another chat while typing: shown whole, nothing typed.
  state->ask("Q2");
  release(R"({"answer": "lamba jawab"})");
  // Row 4, because the first round left three rows (0 to 2) and Q2 took row 3.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.typingRow() == 4; }, 5000));
  state->startNewChat();
  EXPECT_EQ(model.typingRow(), -1);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.nextDelayMs(), -1);
}

TEST_F(AminChat, AVideoTitleIsKeptInTheOpenChatOnly) {
  const QString id = state->currentChat().id;
  state->ask("Q1");
  release(R"({"answer": "A1", "video": {"url": "https://youtu.be/xyz"}})");
  ASSERT_TRUE(answered(id, 3));
  // Of the four calls below only the third may signal: the first names another chat, the second a
  // line that is not a video, and the last repeats a known title.
  QSignalSpy changed(state.get(), &AminChatState::lineChanged);
  state->setVideoTitle("other", 2, "elsewhere");
  state->setVideoTitle(id, 1, "not a video line");
  state->setVideoTitle(id, 2, "Bigha");
  state->setVideoTitle(id, 2, "Bigha");  // known already: nothing more
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(store->read(id, clock)->messages[2].videoTitle, QString("Bigha"));
  EXPECT_FALSE(store->read(id, clock)->messages[1].videoTitle.has_value());
}

TEST_F(AminChat, TheHistoryListAndTheUsageFollowTheBox) {
  const QString id = state->currentChat().id;
  state->ask("Q1");
  release(R"({"answer": "A1"})");
  ASSERT_TRUE(answered(id, 2));
  ChatHistoryListModel history(*store, id);
  QTest::qWait(1);  // the usage follows the box on its next turn
  const qint64 before = store->usedCharacters();
  ASSERT_EQ(history.rowCount(), 1);
  EXPECT_TRUE(history.index(0).data(ChatHistoryListModel::CurrentRole).toBool());
  store->rename(id, "Naya naam");
  ASSERT_TRUE(QTest::qWaitFor([&] { return history.index(0).data().toString() == "Naya naam"; }, 5000));
  // The new title has 9 characters and the old one 2, hence 7 more. This holds only as long as
  // renaming changes nothing else in the stored chat.
  EXPECT_EQ(store->usedCharacters(), before + 7);  // the title "Q1" became "Naya naam"
  store->clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return history.rowCount() == 0; }, 5000));
  EXPECT_EQ(store->usedCharacters(), 0);
}

TEST(VideoLinks, OnlyWebAddressesGoToTheBrowser) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://www.youtube.com/watch?v=abc", true}, {"HTTP://youtu.be/abc", true},   {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},                 {"https:///no-host", false},     {"", false},
  };
  for (const auto& [url, opens] : cases) EXPECT_EQ(VideoLink::browserUrl(QString::fromUtf8(url)).has_value(), opens) << url;
  EXPECT_EQ(VideoLink::idOf("https://www.youtube.com/watch?v=abc&t=5"), "abc");
  EXPECT_EQ(VideoLink::idOf("https://youtu.be/xyz"), "xyz");
}

}  // namespace
}  // namespace zemlora

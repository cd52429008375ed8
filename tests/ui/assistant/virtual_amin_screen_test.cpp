/*
 * Drives the whole chat screen with typed keys and clicks, and compares three places: the rows on
 * screen, the chats stored in the box and the requests the fake backend received. A test prepares
 * the backend's answer first, opens the screen, sends a question with ask() and waits with
 * answered() until the reply has been typed out. Where something must not happen, there is no
 * event to wait for, so the test lets a short fixed time pass and then looks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

#include "assistant_env.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/amin_message_list_model.h"
#include "core/assistant/answer_typing.h"
#include "core/assistant/virtual_amin_ai_service.h"
#include "quarn/box_impl.h"
#include "ui/assistant/amin_intro_panel.h"
#include "ui/assistant/virtual_amin_history_drawer.h"
#include "ui/assistant/virtual_amin_screen.h"
#include "ui/assistant/youtube_video_card.h"

namespace zemlora {
namespace {

using Json = nlohmann::json;
using test::AssistantEnv;
using test::waitUntil;
using Kind = AminMessageListModel::Kind;

QString rowText(VirtualAminScreen* screen, int row) {
  return screen->model()->index(row).data(Qt::DisplayRole).toString();
}

// Types a question and presses Enter, as the user does.
void ask(VirtualAminScreen* screen, const QString& question) {
  // setPlainText() replaces whatever was in the field, including a question that was held back
  // earlier.
  screen->input()->setPlainText(question);
  QTest::keyClick(screen->input(), Qt::Key_Return);
}

// Waits for both ends of an answer: the chat no longer typing and the indicator row gone from the
// model, where typingRow() is negative without one. It has to follow ask(), as a chat that waits
// for nothing meets both conditions at once.
bool answered(VirtualAminScreen* screen) {
  return waitUntil([&] { return !screen->chat().isTyping() && screen->model()->typingRow() < 0; });
}

TEST(AssistantScreen, OpeningTidiesTheChatsAndShowsAFreshChatWithUpToThreeTrendingQuestions) {
  AssistantEnv env;
  // Two chats in need of tidying: "1" has no lines and is removed on opening, "2" has a line but
  // no title and gets a placeholder name.
  test::runTask(QCoro::Task<void>(env.box()->put("1", quarn::ValueMap{{"title", "empty"}, {"messages", quarn::ValueList{}}})));
  test::runTask(QCoro::Task<void>(env.box()->put(
      "2", quarn::ValueMap{{"messages", quarn::ValueList{quarn::ValueMap{{"text", "hi"}, {"sender", "user"}}}}})));
  auto* screen = env.open<VirtualAminScreen>();
  EXPECT_FALSE(env.box()->containsKey("1"));
  EXPECT_EQ(env.box()->get("2")["title"].toString(), "Untitled Chat");
  EXPECT_TRUE(screen->showsIntro());
  EXPECT_EQ(screen->model()->rowCount(), 0);
  EXPECT_EQ(screen->chat().currentChat().title, "New Chat");
  // The constructor of the environment sets four questions, of which three become cards. They are
  // loaded after opening, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return screen->introPanel()->questionCards().size() == 3; }));
  EXPECT_EQ(screen->input()->placeholderText(), "Amin se poochhiye...");
}

TEST(AssistantScreen, ABadTrendingDocumentLeavesTheIntroWithoutCards) {
  AssistantEnv env;
  // Valid JSON, but with a number where the list of questions belongs.
  env.writeFile("host/trending_questions.json", "{\"questions\": 5}");
  auto* screen = env.open<VirtualAminScreen>();
  // No signal tells that cards will not come, so the document gets time to arrive first.
  QTest::qWait(100);
  EXPECT_TRUE(screen->showsIntro());
  EXPECT_TRUE(screen->introPanel()->questionCards().isEmpty());
}

// Every answer form of the backend, as the chat shows and stores it.
TEST(AssistantScreen, EveryAnswerFormIsTypedIntoTheChatAndSaved) {
  // Either `answer` or `refusal` is set, except that `answer` alone decides the normal replies.
  // `text` is the expected answer row, and `video` says whether a third row follows it.
  struct Case {
    const char* name;
    std::optional<Json> answer;
    std::optional<test::FakeBackend::Answer> refusal;
    QString text;
    bool video;
  };
  // A null video counts as no video, and a missing answer key gives an empty answer. For status
  // 500 the body is ignored, so "hidden" must not appear. A reply with status 200 that is not JSON
  // is reported like a lost connection.
  const std::vector<Case> cases = {
      {"plain", Json{{"answer", "Bihar me 1 bigha = 20 kattha."}}, {}, "Bihar me 1 bigha = 20 kattha.", false},
      {"with video", Json{{"answer", "Yeh video dekhiye"}, {"video", {{"url", "https://www.youtube.com/watch?v=abc&t=5"}}}},
       {}, "Yeh video dekhiye", true},
      {"no answer key", Json{{"video", nullptr}}, {}, "", false},
      {"server error", {}, test::FakeBackend::Answer{500, "{\"answer\": \"hidden\"}"}, VirtualAminAIService::kServerError, false},
      {"too many", {}, test::FakeBackend::Answer{429, "{}"}, VirtualAminAIService::kTooManyQuestions, false},
      {"not json", {}, test::FakeBackend::Answer{200, "<html>"}, VirtualAminAIService::kNoConnection, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new environment for each case keeps stored chats and a prepared refusal from reaching the
    // next one.
    AssistantEnv env;
    env.backend.askAnswer = c.answer;
    if (c.refusal) env.backend.refuseNext("/ask", *c.refusal);
    auto* screen = env.open<VirtualAminScreen>();
    ask(screen, "  Ek bigha me kitne kattha?  ");
    EXPECT_FALSE(screen->showsIntro());
    EXPECT_TRUE(screen->input()->toPlainText().isEmpty());
    // Looked at while the answer is still pending: one question at a time, so sending is locked
    // until the answer is complete.
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    ASSERT_TRUE(answered(screen));
    EXPECT_TRUE(screen->sendButton()->isEnabled());
    // The question is shown without the blanks typed around it.
    EXPECT_EQ(rowText(screen, 0), "Ek bigha me kitne kattha?");
    EXPECT_EQ(rowText(screen, 1), c.text);
    // A video is a message of its own, after the answer text: question, answer, video make 3 rows,
    // against 2 without one.
    ASSERT_EQ(screen->model()->rowCount(), c.video ? 3 : 2);
    // Read back from the store, so this checks what was saved and not the chat held by the screen.
    const auto stored = env.store().read(screen->chat().currentChat().id, QDateTime::currentDateTime());
    if (c.text.isEmpty() && !c.video) {
      // An empty answer still leaves the question: the chat has content and is stored.
      ASSERT_TRUE(stored);
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->messages.size(), c.video ? 3 : 2);
    EXPECT_EQ(stored->messages[1].text, c.text);
    if (c.video) {
      EXPECT_EQ(screen->model()->index(2).data(AminMessageListModel::KindRole).toInt(), int(Kind::Video));
      auto* card = screen->messageList()->indexWidget(screen->model()->index(2))->findChild<YoutubeVideoCard*>();
      ASSERT_TRUE(card);
      // The id is the "v" value of the address alone; "&t=5" is not part of it.
      EXPECT_EQ(card->videoId(), "abc");
      // Built from the thumbnail host in the settings, where port 1 refuses connections. That
      // makes the picture fail in the last check of this case.
      EXPECT_EQ(card->thumbnailUrl(), "https://127.0.0.1:1/vi/abc/hqdefault.jpg");
      // The card found the title and the chat keeps it.
      ASSERT_TRUE(waitUntil([&] { return card->title() == QString::fromUtf8("Bigha aur Kattha – पूरी जानकारी"); }));
      // The title arrives after the answer was saved, so the stored video message is read again
      // until a later save has filled it in.
      EXPECT_TRUE(waitUntil([&] {
        return env.store().read(screen->chat().currentChat().id, QDateTime::currentDateTime())->messages[2].videoTitle ==
               card->title();
      }));
      EXPECT_TRUE(waitUntil([&] { return card->thumbnailState() == YoutubeVideoCard::Thumbnail::Failed; }));
    }
  }
}

TEST(AssistantScreen, AnAnswerIsTypedOutOneWholeCharacterAtATime) {
  AssistantEnv env;
  // Text in which one visible character takes several UTF-16 units: Devanagari conjuncts with
  // vowel signs, and an emoji followed by a skin tone modifier. Cutting at single units would show
  // broken characters on the way.
  const QString answer = QString::fromUtf8("क्षेत्रफल 🙏🏽 ठीक");
  env.backend.askAnswer = Json{{"answer", answer.toStdString()}};
  auto* screen = env.open<VirtualAminScreen>();
  QStringList shown;
  // Row 0 is the question, row 1 the answer being typed. The text is recorded at each change of
  // that row.
  QObject::connect(screen->model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& index) {
    if (index.row() == 1) shown << rowText(screen, 1);
  });
  ask(screen, "kitna?");
  ASSERT_TRUE(answered(screen));
  QStringList expected;
  // The expected texts are the beginnings of the answer up to the end of each step, so the screen
  // has to show the steps in order and nothing in between.
  for (const AnswerTyping::Step& step : AnswerTyping::steps(answer)) expected << answer.left(step.end);
  // A row can also change without a change of its text. Removing duplicates keeps the first of
  // equal texts, so the order stays intact, and the empty text before typing starts is dropped as
  // well.
  shown.removeDuplicates();
  shown.removeAll(QString());
  EXPECT_EQ(shown, expected);
}

TEST(AssistantScreen, TheFirstQuestionNamesTheChatAndALaterOneDoesNot) {
  AssistantEnv env;
  auto* screen = env.open<VirtualAminScreen>();
  ask(screen, "Ek bigha me kitne kattha hote hain? Patna");  // more than 30 characters
  ASSERT_TRUE(answered(screen));
  // The name is cut after exactly 30 characters, which here leaves the blank after "hote" at its
  // end.
  EXPECT_EQ(screen->chat().currentChat().title, "Ek bigha me kitne kattha hote ");
  ask(screen, "Aur dhur?");
  ASSERT_TRUE(answered(screen));
  EXPECT_EQ(screen->chat().currentChat().title, "Ek bigha me kitne kattha hote ");
  EXPECT_EQ(screen->model()->rowCount(), 4);
  // The history sent with the second question ends with it.
  const Json body = env.backend.requestsTo("/ask").last().json();
  // The first question, its answer and the second question.
  EXPECT_EQ(body["history"].size(), 3u);
  EXPECT_EQ(body["history"].back()["content"], "Aur dhur?");
}

TEST(AssistantScreen, ABlankQuestionHidesTheIntroAndSendsNothing) {
  AssistantEnv env;
  auto* screen = env.open<VirtualAminScreen>();
  ask(screen, "   \n  ");
  EXPECT_FALSE(screen->showsIntro());
  EXPECT_EQ(screen->model()->rowCount(), 0);
  // Gives a request that should not exist the time to reach the backend.
  QTest::qWait(50);
  EXPECT_TRUE(env.backend.requestsTo("/ask").isEmpty());
  // Shift+Enter starts a new line instead of sending.
  screen->input()->setPlainText("Pehli line");
  // setPlainText() leaves the cursor at the start, where the new line would go in front of the
  // text.
  screen->input()->moveCursor(QTextCursor::End);
  QTest::keyClick(screen->input(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(screen->input()->toPlainText(), "Pehli line\n");
}

TEST(AssistantScreen, StorageWarningsComeAsADialogAndTheLimitStopsQuestions) {
  AssistantEnv env;
  // Something has to be stored, as the limit is worked out from the characters in use.
  env.storeChat("1", "old", 2, QDateTime::currentDateTime());
  struct Case {
    // `usage` is the share of the limit in use, `firstLine` the start of the expected warning or
    // null for none, and `sent` whether the question goes out.
    double usage;
    const char* firstLine;
    bool sent;
  };
  const std::vector<Case> cases = {{0.5, nullptr, true},
                                   {0.91, "⚠️ Storage 90% full.", true},
                                   {0.96, "⚠️ Storage 95% full.", true},
                                   {0.995, "⚠️ Storage almost full (99%).", true},
                                   {1.0, "Storage full ho chuka hai.", false}};
  auto* screen = env.open<VirtualAminScreen>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    // The limit set so that what is stored now is `usage` of it.
    QTest::qWait(1);
    // Worked out anew in each round, because a question that was sent adds to what is stored.
    // Rounding down keeps the share at or just above the wanted one: with 200 characters and 0.91
    // the limit is 219, a share of 0.913. For 1.0 the limit equals the use.
    env.store().setCapacity(static_cast<qint64>(std::floor(env.store().usedCharacters() / c.usage)));
    screen->startNewChat();
    // The backend counts requests over all rounds, so the number before asking is what the checks
    // compare with.
    const int asked = env.backend.requestsTo("/ask").size();
    ask(screen, "Sawal");
    if (c.firstLine) {
      ASSERT_TRUE(screen->warningDialog());
      const QString text = screen->warningDialog()->findChild<QLabel*>("storageWarningText")->text();
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.firstLine))) << text.toStdString();
      // Enter on the button closes the warning. The question was not held back by it, as the
      // answer is awaited below.
      QTest::keyClick(screen->warningDialog()->findChild<QPushButton*>(), Qt::Key_Return);
      EXPECT_TRUE(waitUntil([&] { return !screen->warningDialog(); }));
    } else {
      EXPECT_FALSE(screen->warningDialog());
    }
    if (c.sent) {
      ASSERT_TRUE(answered(screen));
      EXPECT_EQ(env.backend.requestsTo("/ask").size(), asked + 1);
    } else {
      // At the limit the question is not lost: no row appears, but the text stays in the field.
      EXPECT_EQ(screen->model()->rowCount(), 0);
      EXPECT_FALSE(screen->sendButton()->isEnabled());
      EXPECT_EQ(screen->input()->toPlainText(), "Sawal");
      EXPECT_EQ(env.backend.requestsTo("/ask").size(), asked);
    }
  }
}

TEST(AssistantScreen, AnAnswerLandsInTheChatThatAskedEvenAfterTheUserMovedOn) {
  AssistantEnv env;
  // The backend keeps its answers until releaseOldestAnswer(), which leaves time to switch chats
  // in between.
  env.backend.holdAsk = true;
  env.backend.askAnswer = Json{{"answer", "20 kattha"}};
  auto* screen = env.open<VirtualAminScreen>();
  ask(screen, "Ek bigha?");
  // Taken now, since currentChat() is a different chat after the click on New Chat.
  const QString asking = screen->chat().currentChat().id;
  // Makes sure the request has reached the backend before the user moves on; otherwise there would
  // be nothing to release.
  ASSERT_TRUE(waitUntil([&] { return env.backend.heldAnswers() == 1; }));
  EXPECT_EQ(screen->model()->rowCount(), 2);  // the question and the typing indicator
  screen->newChatButton()->click();
  EXPECT_TRUE(screen->showsIntro());
  EXPECT_TRUE(screen->sendButton()->isEnabled());  // the new chat waits for nothing
  env.backend.releaseOldestAnswer();
  // The screen no longer shows the asking chat, so the store is the place to see the answer
  // arrive.
  ASSERT_TRUE(waitUntil([&] {
    const auto chat = env.store().read(asking, QDateTime::currentDateTime());
    return chat && chat->messages.size() == 2;
  }));
  EXPECT_EQ(env.store().read(asking, QDateTime::currentDateTime())->messages[1].text, "20 kattha");
  // The answer must not spill into the new chat that is now on screen.
  EXPECT_EQ(screen->model()->rowCount(), 0);
  EXPECT_TRUE(screen->showsIntro());

  // Opened again from the drawer, the chat shows its answer.
  screen->historyButton()->click();
  ASSERT_TRUE(screen->drawer());
  auto* list = screen->drawer()->list();
  // One row: the new chat has no lines and is not listed.
  ASSERT_EQ(list->model()->rowCount(), 1);
  screen->drawer()->openChat(0);
  EXPECT_TRUE(waitUntil([&] { return !screen->drawer(); }));
  EXPECT_EQ(screen->chat().currentChat().id, asking);
  EXPECT_EQ(screen->model()->rowCount(), 2);
  EXPECT_EQ(rowText(screen, 1), "20 kattha");
}

TEST(AssistantScreen, AChatDeletedFromTheDrawerStaysDeleted) {
  AssistantEnv env;
  auto* screen = env.open<VirtualAminScreen>();
  ask(screen, "Pehla sawal");
  ASSERT_TRUE(answered(screen));
  const QString id = screen->chat().currentChat().id;
  ASSERT_TRUE(env.box()->containsKey(quarn::Key(id)));
  screen->historyButton()->click();
  auto* drawer = screen->drawer();
  ASSERT_TRUE(drawer);
  drawer->list()->setCurrentIndex(drawer->list()->model()->index(0, 0));
  QTest::keyClick(drawer->list(), Qt::Key_Delete);
  // The box is checked at once, without a wait; the list may follow later.
  EXPECT_FALSE(env.box()->containsKey(quarn::Key(id)));
  EXPECT_TRUE(waitUntil([&] { return drawer->showsEmptyText(); }));
  QTest::keyClick(drawer->list(), Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !screen->drawer(); }));
  // The screen still shows the chat; its next answer is not written back.
  ask(screen, "Doosra sawal");
  ASSERT_TRUE(answered(screen));
  EXPECT_EQ(screen->model()->rowCount(), 4);
  // Time for a late save, which would bring the deleted chat back.
  QTest::qWait(20);
  EXPECT_FALSE(env.box()->containsKey(quarn::Key(id)));
}

TEST(AssistantScreen, TappingATrendingQuestionAsksIt) {
  AssistantEnv env;
  // Replaces the four default questions before the screen opens and loads them.
  env.setTrending({"Jamabandi kya hai?"});
  auto* screen = env.open<VirtualAminScreen>();
  ASSERT_TRUE(waitUntil([&] { return screen->introPanel()->questionCards().size() == 1; }));
  screen->introPanel()->questionCards().first()->click();
  ASSERT_TRUE(answered(screen));
  EXPECT_EQ(rowText(screen, 0), "Jamabandi kya hai?");
  // Without a prepared answer the fake backend repeats the question behind a fixed prefix.
  EXPECT_EQ(rowText(screen, 1), "Aapka sawal: Jamabandi kya hai?");
}

}  // namespace
}  // namespace zemlora

/*
 * Runs the question service over real HTTP against loopback servers and compares what it sends and
 * what it makes of the replies. A configuration host serves a document naming the backend's
 * address; the configuration has to load it before a question can reach the backend. Failures come
 * back as an answer holding a fixed message, so the tests compare answers and expect no exception
 * or error code. The last test needs no server, as it checks how chat lines are cut down to the
 * history that goes with a question.
 */
#include <gtest/gtest.h>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "core/assistant/virtual_amin_ai_service.h"
#include "fake_backend.h"
#include "loopback_server.h"
#include "platform/network_http_client.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;
using test::LoopbackServer;

}  // namespace

// Gives readable text when an answer comparison fails. GoogleTest finds it by argument-dependent
// lookup, so it has to stand in `zemlora` itself: inside the unnamed namespace it would not be
// found, which is why that namespace is closed and reopened round it.
void PrintTo(const AminAnswer& answer, std::ostream* out) {
  *out << '"' << answer.answer.toStdString() << "\" video=" << answer.videoUrl.value_or("none").toStdString();
}

namespace {

ChatMessage line(const QString& text, Sender sender) { return ChatMessage{text, sender, {}, {}, {}}; }

// A backend that answers "/ask" with whatever the test sets.
class AskBackend : public ::testing::Test {
protected:
  // The members exist before this body runs, so `config` was constructed with the still default
  // `settings`; the assignment fills that same object before a test loads the configuration.
  AskBackend() {
    settings = platform::Settings::fromJson({{"configHost", configHost.baseUrl().toStdString()}}, {});
    const QString base = backend.url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
    configHost.setJson("desktop_appconfig.json",
                       QByteArray::fromStdString(Json{{"backend", {{"base_url", base.toStdString()}}}}.dump()));
  }
  // Kept out of the constructor so that a test can ask before loading, or replace the served
  // document first.
  void loadConfig() { test::runTask(config.load()); }
  AminAnswer ask(const QString& question = "Bigha kya hai?", Json history = Json::array()) {
    return test::runTask(service.ask(question, std::move(history)));
  }

  // The handler reads this at request time, so assigning it changes the next reply without
  // restarting the server.
  QByteArray answer = LoopbackServer::response(200, "application/json", R"({"answer": "20 kattha"})");
  LoopbackServer backend{[this](const LoopbackServer::Request&) { return answer; }};
  test::ConfigHostServer configHost;
  platform::Settings settings;
  platform::NetworkHttpClient http;
  AppConfig config{http, settings};
  VirtualAminAIService service{http, config};
};

TEST_F(AskBackend, PostsTheQuestionWithItsHistoryAsGuest) {
  loadConfig();
  const Json history = VirtualAminAIService::historyOf({line("Q1", Sender::User), line("A1", Sender::Amin)});
  EXPECT_EQ(ask("Q2", history).answer, "20 kattha");
  ASSERT_EQ(backend.requests().size(), 1);
  const LoopbackServer::Request& request = backend.requests().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/ask");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_TRUE(request.header("Authorization").isEmpty());
  // The body is compared as text, so a changed key order or an added field fails here as well as a
  // wrong value. The senders `User` and `Amin` travel as the roles `user` and `assistant`.
  EXPECT_EQ(request.body.toStdString(),
            R"({"userId":"guest_user","question":"Q2","premium":true,"aiTier":"desktop",)"
            R"("history":[{"role":"user","content":"Q1"},{"role":"assistant","content":"A1"}]})");
}

TEST_F(AskBackend, EveryAnswerFormAndFailureBecomesAnAnswer) {
  // Without this, the cases that expect `kNoConnection` would pass without a request being made.
  loadConfig();
  struct Case {
    const char* name;
    QByteArray response;
    AminAnswer expected;
  };
  auto ok = [](const QByteArray& body, const QByteArray& type = "application/json") {
    return LoopbackServer::response(200, type, body);
  };
  const QString noConnection = QString::fromUtf8(VirtualAminAIService::kNoConnection);
  // An error status picks the message and the body is ignored, hence the `hidden` answers. With
  // status 200, a JSON object that lacks `answer` gives an empty text, and a video without `url`
  // gives no link. A body that cannot be read as a UTF-8 JSON object counts as no connection, and
  // so does the last case, whose header promises 100 bytes but is followed by one.
  const std::vector<Case> cases = {
      {"answer and video", ok(R"({"answer": "Dekhiye", "video": {"url": "https://www.youtube.com/watch?v=abc", "title": "x"}})"),
       {"Dekhiye", QString("https://www.youtube.com/watch?v=abc")}},
      {"answer without video", ok(R"({"answer": "बीघा = 20 कट्ठा"})"), {"बीघा = 20 कट्ठा", std::nullopt}},
      {"no answer", ok(R"({"video": null})"), {"", std::nullopt}},
      {"video without url", ok(R"({"answer": "a", "video": {"id": 3}})"), {"a", std::nullopt}},
      {"UTF-8 whatever the charset says", ok("{\"answer\": \"\xe0\xa4\xac\"}", "application/json; charset=latin1"),
       {QString::fromUtf8("\xe0\xa4\xac"), std::nullopt}},
      {"server error", LoopbackServer::response(500, "application/json", R"({"answer": "hidden"})"),
       {QString::fromUtf8(VirtualAminAIService::kServerError), std::nullopt}},
      {"too many questions", LoopbackServer::response(429, "application/json", R"({"answer": "hidden"})"),
       {QString::fromUtf8(VirtualAminAIService::kTooManyQuestions), std::nullopt}},
      {"not JSON", ok("<html>oops</html>", "text/html"), {noConnection, std::nullopt}},
      {"not an object", ok(R"(["answer"])"), {noConnection, std::nullopt}},
      {"not UTF-8", ok("{\"answer\": \"\xff\xfe\"}"), {noConnection, std::nullopt}},
      {"dropped connection", QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{"), {noConnection, std::nullopt}},
  };
  for (const Case& c : cases) {
    answer = c.response;
    EXPECT_EQ(ask(), c.expected) << c.name;
  }
}

TEST_F(AskBackend, WithoutABackendNothingIsSent) {
  EXPECT_EQ(ask().answer, QString::fromUtf8(VirtualAminAIService::kNoConnection));  // configuration not loaded
  // Replaces the document the constructor served, so it has to come before `loadConfig`.
  configHost.setJson("desktop_appconfig.json", R"({"backend": {"base_url": "http://api.example.in"}})");
  loadConfig();  // an address the program will not use
  EXPECT_EQ(ask().answer, QString::fromUtf8(VirtualAminAIService::kNoConnection));
  // The same message could also follow a failed request; the empty list shows that none reached
  // the backend.
  EXPECT_TRUE(backend.requests().isEmpty());
}

// Repeats the fixture's wiring with the shared fake backend, to show that the service understands
// its replies as it does the hand-written ones above.
TEST(AskFakeBackend, AnswersAndRefusesLikeTheBackend) {
  test::FakeBackend backend;
  test::ConfigHostServer configHost;
  configHost.setJson("desktop_appconfig.json",
                     QByteArray::fromStdString(Json{{"backend", {{"base_url", backend.baseUrl().toStdString()}}}}.dump()));
  const platform::Settings settings =
      platform::Settings::fromJson({{"configHost", configHost.baseUrl().toStdString()}}, {});
  platform::NetworkHttpClient http;
  AppConfig config{http, settings};
  test::runTask(config.load());
  VirtualAminAIService service{http, config};

  // Until `askAnswer` is set, the fake echoes the question behind a fixed prefix.
  EXPECT_EQ(test::runTask(service.ask("Dhur kya hai?", Json::array())).answer, "Aapka sawal: Dhur kya hai?");
  ASSERT_EQ(backend.requestsTo("/ask").size(), 1);
  EXPECT_EQ(backend.requestsTo("/ask")[0].json()["userId"], "guest_user");
  backend.askAnswer = nlohmann::json{{"answer", "Dekhiye"}, {"video", {{"url", "https://youtu.be/abc"}}}};
  EXPECT_EQ(test::runTask(service.ask("video?", Json::array())).videoUrl, QString("https://youtu.be/abc"));
  // The refusal's `detail` text does not reach the user: status 429 selects the message.
  backend.refuseNext("/ask", {429, R"({"detail": "slow down"})"});
  EXPECT_EQ(test::runTask(service.ask("again", Json::array())).answer,
            QString::fromUtf8(VirtualAminAIService::kTooManyQuestions));
}

// Three lines are under the limit and all go out. The second list has ten: l0 to l7, a video line
// and the question. The last four are therefore l6, l7, the video line and the question.
TEST(AskHistory, SendsAtMostTheLastFourLines) {
  QList<ChatMessage> lines;
  for (int i = 0; i < 3; ++i) lines << line(QString("q%1").arg(i), Sender::User);
  EXPECT_EQ(VirtualAminAIService::historyOf(lines).size(), 3u);
  lines.clear();
  for (int i = 0; i < 8; ++i) lines << line(QString("l%1").arg(i), i % 2 ? Sender::Amin : Sender::User);
  // A line with a link but no text still takes one of the four places and is sent with empty
  // content; the link itself is left out.
  lines << ChatMessage{QString(), Sender::Amin, QString("https://youtu.be/v"), {}, {}};
  lines << line("question", Sender::User);
  const Json history = VirtualAminAIService::historyOf(lines);
  EXPECT_EQ(history.dump(), R"([{"role":"user","content":"l6"},{"role":"assistant","content":"l7"},)"
                            R"({"role":"assistant","content":""},{"role":"user","content":"question"}])");
}

}  // namespace
}  // namespace zemlora

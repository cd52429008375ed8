/*
 * Feeds one prepared response at a time to AminTrendingQuestions::loadRandom() and checks which of
 * three results comes out: some picked questions, none, or a TrendingQuestionsError. outcome()
 * folds these into one text, so a table of responses can be checked in a loop. A test sets answer
 * before load(), because the server returns whatever it holds when the request arrives.
 */
#include <gtest/gtest.h>

#include "core/assistant/amin_trending_questions.h"
#include "loopback_server.h"
#include "platform/network_http_client.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using test::LoopbackServer;

class TrendingQuestions : public ::testing::Test {
protected:
  QCoro::Task<QString> outcome() {
    try {
      const QStringList questions = co_await AminTrendingQuestions::loadRandom(http, server.url("/trending.json"));
      co_return questions.join('|');
    } catch (const TrendingQuestionsError&) {
      co_return QStringLiteral("<error>");
    }
  }
  QString load() { return test::runTask(outcome()); }

  // Declared before the server, whose handler reads it.
  QByteArray answer;
  LoopbackServer server{[this](const LoopbackServer::Request&) { return answer; }};
  platform::NetworkHttpClient http;
};

TEST_F(TrendingQuestions, PicksAtMostThreeAtRandom) {
  answer = LoopbackServer::response(200, "application/json", R"({"questions": ["a", "b", "c", "d", "e"], "other": 1})");
  const QStringList picked = load().split('|');
  ASSERT_EQ(picked.size(), 3);
  // The pick is random, so the test checks membership and, through the set, that no question comes
  // twice, but no order.
  for (const QString& q : picked) EXPECT_TRUE(QStringList({"a", "b", "c", "d", "e"}).contains(q));
  EXPECT_EQ(QSet<QString>(picked.begin(), picked.end()).size(), 3);
  answer = LoopbackServer::response(200, "application/json", R"({"questions": ["only"]})");
  EXPECT_EQ(load(), "only");
}

TEST_F(TrendingQuestions, EveryOtherAnswerGivesNoneOrFails) {
  // A status of 500 gives none although its body is good, and so does a missing key. A body or a
  // list of the wrong type is an error instead.
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {LoopbackServer::response(500, "application/json", R"({"questions": ["a"]})"), ""},
      {LoopbackServer::response(200, "application/json", "{}"), ""},
      {LoopbackServer::response(200, "application/json", R"({"questions": "a"})"), "<error>"},
      {LoopbackServer::response(200, "application/json", R"({"questions": [1]})"), "<error>"},
      {LoopbackServer::response(200, "application/json", "[]"), "<error>"},
      {LoopbackServer::response(200, "text/html", "<html>"), "<error>"},
  };
  for (const auto& [response, expected] : cases) {
    answer = response;
    EXPECT_EQ(load(), expected) << response.toStdString();
  }
  EXPECT_TRUE(test::runTask(AminTrendingQuestions::loadRandom(http, QUrl())).isEmpty());  // no address set
}

}  // namespace
}  // namespace zemlora

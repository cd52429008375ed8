/*
 * Tests the title cache on its own with explicit times, then the title lookup against a loopback
 * HTTP server. The server's handler returns whatever bytes `answer` holds when a request comes in,
 * so a test sets `answer` before it looks up. The lookup reads its time through a lambda over
 * `now`, which lets a test age the cache by moving that field instead of waiting.
 */
#include <gtest/gtest.h>

#include "core/assistant/video_title_lookup.h"
#include "core/assistant/youtube_video_cache.h"
#include "loopback_server.h"
#include "platform/network_http_client.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using test::LoopbackServer;

const QDateTime kNow(QDate(2026, 1, 5), QTime(10, 0));

TEST(VideoTitleCache, KeepsATitleSevenDaysFromItsLastUse) {
  YoutubeVideoCache cache;
  EXPECT_FALSE(cache.get("https://youtu.be/a", kNow));
  cache.set("https://youtu.be/a", "Bigha", kNow);
  EXPECT_EQ(cache.get("https://youtu.be/a", kNow.addDays(7)), QString("Bigha"));  // renewed here
  EXPECT_EQ(cache.get("https://youtu.be/a", kNow.addDays(14)), QString("Bigha"));
  // The hit on day 14 moved the expiry to day 21, so one second past it misses.
  EXPECT_FALSE(cache.get("https://youtu.be/a", kNow.addDays(21).addSecs(1)));  // unused 7 days and a second
  // Day 21 exactly would still be in time; it misses because the late read just before dropped the
  // entry.
  EXPECT_FALSE(cache.get("https://youtu.be/a", kNow.addDays(21)));            // and gone
}

class VideoTitle : public ::testing::Test {
protected:
  std::optional<QString> lookup(const QString& url) { return test::runTask(titles.title(url)); }

  // Members are built in declaration order: `titles` needs `http` and the address of `service`, so
  // it stays last.
  QByteArray answer = LoopbackServer::response(200, "application/json", R"({"title": "Bigha aur Kattha"})");
  LoopbackServer service{[this](const LoopbackServer::Request&) { return answer; }};
  platform::NetworkHttpClient http;
  QDateTime now = kNow;
  VideoTitleLookup titles{http, service.url("/").toString(QUrl::StripTrailingSlash), [this] { return now; }};
};

TEST_F(VideoTitle, AsksTheServiceOncePerVideo) {
  EXPECT_EQ(lookup("https://www.youtube.com/watch?v=abc&t=5"), QString("Bigha aur Kattha"));
  ASSERT_EQ(service.requests().size(), 1);
  // The whole video address is percent-encoded, so its own `&` and `=` stay inside the one `url`
  // parameter.
  EXPECT_EQ(service.requests()[0].path, "/embed?url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3Dabc%26t%3D5");
  EXPECT_EQ(lookup("https://www.youtube.com/watch?v=abc&t=5"), QString("Bigha aur Kattha"));
  EXPECT_EQ(service.requests().size(), 1);  // from the cache
  now = now.addDays(8);
  lookup("https://www.youtube.com/watch?v=abc&t=5");
  EXPECT_EQ(service.requests().size(), 2);  // expired
}

TEST_F(VideoTitle, AFailedLookupHasNoTitle) {
  // The 404 body carries a usable title, so the status alone has to rule it out.
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"not found", LoopbackServer::response(404, "application/json", R"({"title": "x"})")},
      {"no title", LoopbackServer::response(200, "application/json", R"({"error": "no"})")},
      {"title not text", LoopbackServer::response(200, "application/json", R"({"title": 5})")},
      {"not JSON", LoopbackServer::response(200, "text/html", "<html>")},
  };
  for (const auto& [name, response] : cases) {
    answer = response;
    // A different address per case keeps an earlier lookup from answering for a later one.
    EXPECT_FALSE(lookup(QString("https://youtu.be/") + name)) << name;
  }
}

}  // namespace
}  // namespace zemlora

/*
 * Tests a single video card outside the chat screen: where its title and picture come from, what
 * it shows when either fails, and which addresses it opens. The media server's request list
 * reveals whether a card went to the network or used what an earlier card had fetched. Cards that
 * share a result are therefore created one after the other in the same environment.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "assistant_env.h"
#include "ui/assistant/youtube_video_card.h"

namespace zemlora {
namespace {

using test::AssistantEnv;
using test::waitUntil;

int embedRequests(AssistantEnv& env) {
  int count = 0;
  // The path includes the query, so the comparison is with its beginning. Each match adds 1, and
  // thumbnail requests are left out.
  for (const auto& request : env.media.requests()) count += request.path.startsWith("/embed");
  return count;
}

TEST(VideoCard, AStoredTitleShowsAtOnceWithoutALookup) {
  AssistantEnv env;
  YoutubeVideoCard card(*env.context, "https://youtu.be/xyz", QString("Stored title"), std::nullopt);
  card.show();
  // Time in which a lookup, if there were one, would reach the server.
  QTest::qWait(50);
  EXPECT_EQ(card.title(), "Stored title");
  EXPECT_EQ(card.videoId(), "xyz");
  EXPECT_EQ(embedRequests(env), 0);
}

TEST(VideoCard, LooksATitleUpOnceAndTheSecondCardFindsItInTheCache) {
  AssistantEnv env;
  YoutubeVideoCard first(*env.context, "https://www.youtube.com/watch?v=abc", std::nullopt, std::nullopt);
  EXPECT_EQ(first.title(), "Loading video...");
  // Connected after the card was built and still in time, because the title is delivered through
  // the event loop. The same holds below for the title from the cache.
  QSignalSpy firstTitle(&first, &YoutubeVideoCard::titleLoaded);
  ASSERT_TRUE(waitUntil([&] { return firstTitle.size() == 1; }));
  EXPECT_EQ(first.title(), QString::fromUtf8("Bigha aur Kattha – पूरी जानकारी"));
  YoutubeVideoCard second(*env.context, "https://www.youtube.com/watch?v=abc", std::nullopt, std::nullopt);
  QSignalSpy secondTitle(&second, &YoutubeVideoCard::titleLoaded);
  ASSERT_TRUE(waitUntil([&] { return secondTitle.size() == 1; }));
  EXPECT_EQ(embedRequests(env), 1);
}

TEST(VideoCard, AFailedLookupLeavesLoadingAndAFailedThumbnailAPlainCard) {
  AssistantEnv env;
  YoutubeVideoCard card(*env.context, "https://www.youtube.com/watch?v=missing", std::nullopt, std::nullopt);
  card.show();
  EXPECT_EQ(card.thumbnailState(), YoutubeVideoCard::Thumbnail::Loading);
  ASSERT_TRUE(waitUntil([&] { return embedRequests(env) == 1 && card.thumbnailState() == YoutubeVideoCard::Thumbnail::Failed; }));
  // The server counts the request before the card has the reply, so the 404 gets time to arrive.
  QTest::qWait(50);
  EXPECT_EQ(card.title(), "Loading video...");
  EXPECT_FALSE(card.imageLoaded());
  // Painting has to work without a picture too.
  EXPECT_FALSE(card.grab().isNull());
}

TEST(VideoCard, ShowsTheThumbnailThenThePlayMark) {
  AssistantEnv env;
  const QString thumbnail = env.media.url("/thumb.png").toString();
  YoutubeVideoCard card(*env.context, "https://youtu.be/xyz", QString("t"), thumbnail);
  card.show();
  ASSERT_TRUE(waitUntil([&] { return card.thumbnailState() == YoutubeVideoCard::Thumbnail::Shown; }));
  // Paints right away instead of at the next turn of the event loop.
  card.repaint();
  EXPECT_TRUE(waitUntil([&] { return card.imageLoaded(); }));
  // A second card of the same video takes the picture already fetched.
  const qsizetype fetched = env.media.requests().size();
  YoutubeVideoCard again(*env.context, "https://youtu.be/xyz", QString("t"), thumbnail);
  // Checked straight after construction, without a wait: the picture is there from the start.
  EXPECT_EQ(again.thumbnailState(), YoutubeVideoCard::Thumbnail::Shown);
  EXPECT_EQ(env.media.requests().size(), fetched);
}

TEST(VideoCard, OpensOnlyWebAddressesInTheBrowser) {
  AssistantEnv env;
  const std::vector<std::pair<QString, bool>> cases = {
      {"https://www.youtube.com/watch?v=abc&t=5", true},
      {"http://youtu.be/abc", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& [url, opens] : cases) {
    // The launcher is shared by the rounds, so addresses of the previous card are removed first.
    env.launcher.launched.clear();
    // The title is given and the thumbnail address refuses connections, so the card needs neither
    // server.
    YoutubeVideoCard card(*env.context, url, QString("t"), QString("https://127.0.0.1:1/x.jpg"));
    card.show();
    card.setFocus();
    QTest::keyClick(&card, Qt::Key_Return);
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.rect().center());
    // Enter and the click count separately: 2 launches for a web address, 0 for the others.
    EXPECT_EQ(env.launcher.launched.size(), opens ? 2 : 0) << url.toStdString();
  }
}

}  // namespace
}  // namespace zemlora

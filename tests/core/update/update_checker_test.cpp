/*
 * Runs the update check from end to end: a local server publishes the configuration document, a
 * real HTTP client fetches it, and a preference file remembers when an update was first seen. The
 * result is either a prompt, with its delay and whether it is forced, or nothing. State passes
 * from one check to the next through the preferences alone, so a test plays several program starts
 * by changing the document, the stored time or the clock between checks. The last test separately
 * covers which addresses may be opened.
 */
#include <gtest/gtest.h>

#include "config_host_server.h"
#include "core/update/update_checker.h"
#include "core/update/update_schedule.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Prompt = UpdateChecker::Prompt;

const QDateTime kNow(QDate(2026, 12, 18), QTime(9, 30, 15, 250));
constexpr const char* kFirstSeen = UpdateChecker::kFirstSeenKey;
constexpr const char* kIgnored = UpdateChecker::kIgnoredVersionKey;

// The member order matters: the settings take the server's address and the preferences take a path
// in the temporary home, so both sources must be constructed first.
class UpdateCheck : public ::testing::Test {
protected:
  void serve(const QByteArray& body, int status = 200) { server.setJson("desktop_appconfig.json", body, status); }
  // A new checker for each call stands for a new program start with version 1.1.9 installed. The
  // clock is read through the lambda, so changing "now" affects the next check.
  std::optional<Prompt> check() {
    UpdateChecker checker(prefs, http, settings, "1.1.9", [this] { return now; });
    return test::runTask(checker.check());
  }
  void firstSeenDaysAgo(qint64 days) {
    // The extra minute puts the time just past the full day: 4 gives four days and one minute,
    // which is cut to 4.
    prefs.setString(kFirstSeen, UpdateSchedule::storedTime(now.addMSecs(-days * 86'400'000 - 60'000)));
  }
  std::optional<QString> stored(const char* key) const { return prefs.getString(key); }

  test::TempHome home;
  test::ConfigHostServer server;
  platform::NetworkHttpClient http;
  platform::Settings settings = platform::Settings::fromJson({{"configHost", server.baseUrl().toStdString()}}, {});
  platform::PreferenceStore prefs{home.file("prefs.json")};
  QDateTime now = kNow;
};

constexpr const char* kNewVersion =
    R"({"latest_version": "1.2.0", "update_url": "https://zemlora.in/download", "message_en": "New", "message_hi": "Naya"})";

TEST_F(UpdateCheck, FirstSightStoresBothKeysAndAsksAtOnceDismissibly) {
  serve(kNewVersion);
  const std::optional<Prompt> prompt = check();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->updateUrl, "https://zemlora.in/download");
  EXPECT_FALSE(prompt->forced);
  EXPECT_EQ(prompt->delaySeconds, 0);
  EXPECT_EQ(prompt->messageEn, "New");
  EXPECT_EQ(prompt->messageHi, "Naya");
  EXPECT_EQ(stored(kFirstSeen), "2026-12-18T09:30:15.250");
  // This key receives the published version, not the installed one.
  EXPECT_EQ(stored(kIgnored), "1.2.0");

  // A newer version published later does not restart the count.
  now = kNow.addDays(6);
  serve(R"({"latest_version": "1.3.0", "update_url": "https://zemlora.in/download"})");
  ASSERT_TRUE(check());
  EXPECT_EQ(stored(kFirstSeen), "2026-12-18T09:30:15.250");
  EXPECT_EQ(stored(kIgnored), "1.2.0");
}

TEST_F(UpdateCheck, ScheduleByDaysWithDefaultsAndWithTheDocumentsValues) {
  // By default the delay starts on day 5 and force on day 8: day 7 gives 7 - 5 + 1 = 3 seconds,
  // not forced. With the document's start day 2 the same day gives 6 seconds and is forced. Day 8
  // would then give 7 seconds but is held at 6.
  const struct {
    qint64 days;
    int delay;
    bool forced;
    int documentDelay;  // slowdown_start_day 2, force_update_after_days 7
    bool documentForced;
  } cases[] = {
      {0, 0, false, 0, false}, {4, 0, false, 3, false}, {5, 1, false, 4, false},
      {7, 3, false, 6, true},  {8, 4, true, 6, true},   {10, 6, true, 6, true},
  };
  for (const auto& c : cases) {
    firstSeenDaysAgo(c.days);
    serve(kNewVersion);
    std::optional<Prompt> prompt = check();
    ASSERT_TRUE(prompt) << c.days;
    EXPECT_EQ(prompt->delaySeconds, c.delay) << c.days;
    EXPECT_EQ(prompt->forced, c.forced) << c.days;

    // Fractions are cut, not rounded. With 2.9 read as 2, day 4 waits 4 - 2 + 1 = 3 seconds; read
    // as 3 it would wait 2. With 7.5 read as 7, day 7 is already forced.
    serve(R"({"latest_version": "1.2.0", "update_url": "https://u", "slowdown_start_day": 2.9,
              "force_update_after_days": 7.5})");
    prompt = check();
    ASSERT_TRUE(prompt) << c.days;
    EXPECT_EQ(prompt->delaySeconds, c.documentDelay) << c.days;
    EXPECT_EQ(prompt->forced, c.documentForced) << c.days;
  }
}

TEST_F(UpdateCheck, SlowdownFromDayZeroWaitsASecondOnTheFirstSight) {
  // The start day itself already counts one second: 0 - 0 + 1 = 1.
  serve(R"({"latest_version": "1.2.0", "update_url": "https://u", "slowdown_start_day": 0})");
  const std::optional<Prompt> prompt = check();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->delaySeconds, 1);
}

TEST_F(UpdateCheck, TheInstalledVersionClearsBothKeysAndAsksNothing) {
  // Nine days would be a forced prompt by default, so this shows that a matching version wins over
  // the schedule.
  firstSeenDaysAgo(9);
  prefs.setString(kIgnored, "1.2.0");
  serve(R"({"latest_version": "1.1.9", "update_url": "https://zemlora.in/download"})");
  EXPECT_FALSE(check());
  EXPECT_FALSE(prefs.contains(kFirstSeen));
  EXPECT_FALSE(prefs.contains(kIgnored));
}

TEST_F(UpdateCheck, VersionsAreOnlyComparedForEquality) {
  // The published version is older than the installed 1.1.9, yet it prompts, because a difference
  // in either direction counts as an update.
  serve(R"({"latest_version": "1.1.8", "update_url": "https://u"})");
  EXPECT_TRUE(check());
}

TEST_F(UpdateCheck, WithoutAnUpdateAddressTheFirstSightIsStillKept) {
  // The days start counting even though there is nothing to open yet, so an address published
  // later meets a count already running.
  serve(R"({"latest_version": "1.2.0"})");
  EXPECT_FALSE(check());
  EXPECT_TRUE(stored(kFirstSeen));
  EXPECT_EQ(stored(kIgnored), "1.2.0");
}

TEST_F(UpdateCheck, WithoutALatestVersionTheFirstSightWritesOnlyItsTimeThenLaterRunsAsk) {
  serve(R"({"update_url": "https://u"})");
  EXPECT_FALSE(check());
  EXPECT_TRUE(stored(kFirstSeen));
  EXPECT_FALSE(prefs.contains(kIgnored));
  // The time stored by the first run makes this a later sight, and a missing version does not stop
  // the prompt then.
  EXPECT_TRUE(check());
}

TEST_F(UpdateCheck, AnyFailureEndsSilentlyAndKeepsWhatWasThere) {
  // The first two bodies are good, so the status alone must stop them. The last three are valid
  // JSON whose values have the wrong type or do not fit a day count.
  const struct {
    const char* body;
    int status;
  } cases[] = {
      {kNewVersion, 404},
      {kNewVersion, 500},
      {"not json", 200},
      {R"(["an array"])", 200},
      {R"({"latest_version": "1.2.0", "update_url": "https://u", "slowdown_start_day": "five"})", 200},
      {R"({"latest_version": 120, "update_url": "https://u"})", 200},
      {R"({"latest_version": "1.2.0", "update_url": "https://u", "force_update_after_days": 1e300})", 200},
  };
  for (const auto& c : cases) {
    serve(c.body, c.status);
    EXPECT_FALSE(check()) << c.body << " " << c.status;
    // The store is shared by the cases and not emptied between them, so a write by one of them
    // would show here at once.
    EXPECT_TRUE(prefs.keys().isEmpty()) << c.body;
  }
  // A stored time that cannot be read asks nothing either, and is left as it is.
  prefs.setString(kFirstSeen, "last tuesday");
  serve(kNewVersion);
  EXPECT_FALSE(check());
  EXPECT_EQ(stored(kFirstSeen), "last tuesday");
}

TEST_F(UpdateCheck, NoAnswerFromTheHostEndsSilently) {
  // Nothing is expected to listen on this local port; the short timeout bounds the wait if the
  // connection is not refused at once.
  const platform::Settings nowhere =
      platform::Settings::fromJson({{"configHost", "http://127.0.0.1:9/"}, {"requestTimeoutMs", 500}}, {});
  UpdateChecker checker(prefs, http, nowhere, "1.1.9", [this] { return now; });
  EXPECT_FALSE(test::runTask(checker.check()));
  EXPECT_TRUE(prefs.keys().isEmpty());
}

TEST_F(UpdateCheck, AStoreThatCannotBeWrittenEndsWithoutADialog) {
  platform::PreferenceStore::FileAccess files = platform::PreferenceStore::FileAccess::disk();
  // Just the writing is replaced; the other file operations stay those of the disk.
  files.write = [](const QString&, const QByteArray&, QString* error) {
    *error = QStringLiteral("No space left on device");
    return false;
  };
  platform::PreferenceStore broken(home.file("broken.json"), files);
  serve(kNewVersion);
  UpdateChecker checker(broken, http, settings, "1.1.9", [this] { return now; });
  // Prompting without a stored first sight would begin again at day zero on the next start, and
  // the count would not advance.
  EXPECT_FALSE(test::runTask(checker.check()));
}

TEST(UpdateAddress, OnlyHttpAndHttpsAreOpened) {
  const struct {
    const char* text;
    bool opens;
  } cases[] = {
      {"https://zemlora.in/download", true}, {"http://zemlora.in/d", true},  {"HTTPS://zemlora.in", true},
      {"  https://zemlora.in  ", true},      {"file:///etc/passwd", false},  {"javascript:alert(1)", false},
      {"ftp://zemlora.in/x", false},         {"zemlora.in/download", false}, {"https://", false},
      {"", false},                           {"smb://host/share", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateChecker::openableUrl(QString::fromUtf8(c.text)).has_value(), c.opens) << c.text;
}

}  // namespace
}  // namespace zemlora

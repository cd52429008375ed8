/*
 * Checks the morning and evening reminder times from the stored text to the backend and back.
 * Loading fills the object from the preferences, setters change it in memory, and a static save
 * sends both times and stores them after the backend accepts. Because save does not know the
 * object, the caller must then mark the times as stored, or they still count as changed. A fake
 * backend records requests and can refuse one.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "core/work/reminder_times.h"
#include "core/work/work_service.h"

namespace zemlora {
namespace {

using Time = ReminderTimes::Time;

// An environment with a registered account whose session is already stored, as saving needs a
// token.
struct SignedIn : test::AccountEnv {
  SignedIn() {
    backend.addAccount("ram@gmail.com", "pw", "ramamin");
    test::runTask(session.store(test::runTask(auth.login("ram@gmail.com", "pw")), false));
  }
  WorkService works{http, config, tokens, prefs};
};

TEST(ReminderTimes, ReadingStoredTimes) {
  struct Case {
    std::optional<QString> morning, evening;
    Time shownMorning, shownEvening;
    int morningChoice, eveningChoice;
    bool changed, bothSet;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, {6, 30}, {18, 30}, 0, 0, true, false},  // nothing stored: save at once
      {"", "", {6, 30}, {18, 30}, 0, 0, true, false},
      {"07:30", "19:30", {7, 30}, {19, 30}, 1, 1, false, true},
      {"09:15", "20:30", {9, 15}, {20, 30}, 0, 2, false, true},  // not a choice: shown as the first, kept
      {"7:5", "20:30", {7, 5}, {20, 30}, 0, 2, true, true},      // read, but not in its HH:MM form
      {"late", "20:30", {6, 30}, {20, 30}, 0, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.morning.value_or("-") + " " + c.evening.value_or("-")).toStdString());
    test::TempHome home;
    platform::PreferenceStore prefs(home.file("prefs.json"));
    // A missing value leaves the key absent, while "" stores an empty text; the first two cases
    // show that both count as unset.
    if (c.morning) prefs.setString(ReminderTimes::kMorningKey, *c.morning);
    if (c.evening) prefs.setString(ReminderTimes::kEveningKey, *c.evening);
    ReminderTimes times;
    // These starting values differ from the 06:30 and 18:30 that loading falls back to, so the
    // checks below show that the load took place.
    EXPECT_EQ(times.morning(), (Time{7, 0}));  // until the store is read
    EXPECT_EQ(times.evening(), (Time{19, 0}));
    times.load(prefs);
    EXPECT_EQ(times.morning(), c.shownMorning);
    EXPECT_EQ(times.evening(), c.shownEvening);
    EXPECT_EQ(ReminderTimes::shownChoice(times.morning(), ReminderTimes::morningChoices()), c.morningChoice);
    EXPECT_EQ(ReminderTimes::shownChoice(times.evening(), ReminderTimes::eveningChoices()), c.eveningChoice);
    // The shown time is compared in its HH:MM form with the stored text: "7:5" reads as 07:05,
    // which differs from what is stored, so it counts as changed.
    EXPECT_EQ(times.hasChanged(), c.changed);
    // This asks whether both texts are non-empty, not whether they can be read, so "late" counts
    // as set.
    EXPECT_EQ(ReminderTimes::bothSet(prefs), c.bothSet);
  }
}

TEST(ReminderTimes, ChoosingAndChoosingBack) {
  test::TempHome home;
  platform::PreferenceStore prefs(home.file("prefs.json"));
  // The keys are written out here, so renaming one in the code, which would lose the times users
  // already stored, makes this test fail.
  prefs.setString("today_time", "07:30");
  prefs.setString("tomorrow_time", "19:30");
  ReminderTimes times;
  times.load(prefs);
  EXPECT_FALSE(times.hasChanged());
  times.setMorning(Time{8, 30});
  EXPECT_TRUE(times.hasChanged());
  // Going back to the stored time clears the change, since the values are compared and no flag
  // remembers the setter call.
  times.setMorning(Time{7, 30});
  EXPECT_FALSE(times.hasChanged());
  EXPECT_EQ((Time{6, 5}).text(), "06:05");
}

TEST(ReminderTimes, SavedOnlyOnceTheBackendTookThem) {
  SignedIn env;
  // A time that is not among the choices, to show that saving does not replace it with the choice
  // displayed for it.
  env.prefs.setString("today_time", "09:15");
  env.prefs.setString("tomorrow_time", "19:30");
  ReminderTimes times;
  times.load(env.prefs);
  times.setEvening(Time{20, 30});

  // Refused: nothing stored, so the old times stay.
  env.backend.refuseNext("/work/save-notification-settings", {500, "{}", "application/json"});
  EXPECT_FALSE(test::runTask(ReminderTimes::save(env.works, env.prefs, times.morning(), times.evening())));
  EXPECT_EQ(env.prefs.getString("tomorrow_time"), "19:30");
  EXPECT_EQ(env.backend.account("ram@gmail.com")->tomorrowTime, "");

  // Accepted: the morning time the user did not touch goes along unchanged.
  EXPECT_TRUE(test::runTask(ReminderTimes::save(env.works, env.prefs, times.morning(), times.evening())));
  const auto sent = env.backend.requestsTo("/work/save-notification-settings").last();
  // Both times are sent even when one has changed. The comparison relies on the JSON library
  // writing keys in sorted order and without blanks.
  EXPECT_EQ(sent.json().dump(), R"({"today_time":"09:15","tomorrow_time":"20:30"})");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  EXPECT_EQ(env.prefs.getString("today_time"), "09:15");
  EXPECT_EQ(env.prefs.getString("tomorrow_time"), "20:30");
  // Until this call the object still compares 20:30 with the 19:30 it loaded.
  times.markStored(times.morning(), times.evening());
  EXPECT_FALSE(times.hasChanged());
}

TEST(ReminderTimes, NoBackendOrNoSessionIsAFailure) {
  test::AccountEnv offline(false);  // no app configuration loaded
  WorkService works{offline.http, offline.config, offline.tokens, offline.prefs};
  EXPECT_FALSE(test::runTask(ReminderTimes::save(works, offline.prefs, Time{6, 30}, Time{18, 30})));
  EXPECT_FALSE(offline.prefs.contains("today_time"));

  SignedIn env;
  test::runTask(env.tokens.remove());
  // Signing in has already sent requests, so the count is taken now; an equal count afterwards
  // proves that the save stopped before the network.
  const auto before = env.backend.requests().size();
  EXPECT_FALSE(test::runTask(ReminderTimes::save(env.works, env.prefs, Time{6, 30}, Time{18, 30})));
  EXPECT_EQ(env.backend.requests().size(), before);
}

}  // namespace
}  // namespace zemlora

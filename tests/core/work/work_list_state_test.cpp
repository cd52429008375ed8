/*
 * Drives the state behind the work list through a real WorkService against the test backend, from
 * opening the list to signing out. The first load copies the backend's list into the local cache,
 * and later openings read that cache. A status switch changes the cache at once and waits in a
 * stored queue until a sync delivers it; only then does the record change tabs. Several tests open
 * a second state over the same stored preferences, which is how they show what outlives a screen.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "account_fixture.h"
#include "core/work/work_list_state.h"

namespace zemlora {
namespace {

using json = nlohmann::json;
using Status = WorkService::Status;
using Tab = WorkListRules::Tab;

const QString kMail = QStringLiteral("ram@gmail.com");

// Flags and fees are texts here, not JSON booleans or numbers. The records share one created_at,
// so their order in a tab rests on the start date alone.
json record(const char* id, const char* start, const char* completed = "false") {
  return {{"id", id},           {"customer_name", std::string("Customer ") + id},
          {"start_date", start}, {"end_date", start},
          {"created_at", "2025-02-01T10:00:00"}, {"is_paid", "false"}, {"is_completed", completed},
          {"booking_fee", "100"}, {"remaining_fee", "200"}};
}

// A signed-in account with two active works and one completed. The account has to exist before the
// login, and the session has to be stored before a call to the works service can find a token.
struct ListEnv : test::AccountEnv {
  ListEnv() {
    backend.addAccount(kMail, "pw", "ramamin");
    test::runTask(session.store(test::runTask(auth.login(kMail, "pw")), false));
    backend.setWorks(kMail, json::array({record("w1", "2025-03-01"), record("w5", "2025-03-05"),
                                         record("w3", "2025-03-03", "true")}));
  }
  // Each call makes a new state over the same service and preferences and runs its load to the
  // end, like entering the screen again. Whatever the new state knows comes from the store or the
  // backend.
  std::unique_ptr<WorkListState> open() {
    auto state = std::make_unique<WorkListState>(works, prefs);
    test::runTask(state->loadWorks());
    return state;
  }
  // Runs the event loop while waiting, since neither the sync timer nor network replies could get
  // through otherwise. The condition is tested once more at the end, so running out of time
  // returns false and the caller's assertion fails.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // The marks the backend was asked for, in order: "paid w1 true".
  QStringList marks() const {
    QStringList out;
    for (const auto& request : backend.requests()) {
      // The id is what follows the prefix in the path. Skipping seven characters of the query
      // removes "status=", so "status=true" leaves "true". Requests of other kinds are left out.
      for (const char* kind : {"paid", "completed"}) {
        const QString prefix = QStringLiteral("/work/mark-%1/").arg(kind);
        if (request.path.startsWith(prefix))
          out << QStringLiteral("%1 %2 %3").arg(kind, request.path.mid(prefix.size()), request.query.mid(7));
      }
    }
    return out;
  }
  // The backend unreachable: the app configuration names a port nobody listens on.
  void goOffline() { useBackend(QStringLiteral("http://127.0.0.1:9")); }
  void goOnline() { useBackend(backend.baseUrl()); }
  WorkService works{http, config, tokens, prefs};
};

// Reads the records of the current tab in display order, whereas records() also holds those of the
// other tabs.
QStringList ids(const WorkListState& state) {
  QStringList out;
  for (const auto& r : state.shown()) out << WorkService::recordId(r);
  return out;
}

TEST(WorkListState, TheFirstOpeningFetchesAndLaterOnesReadTheCache) {
  ListEnv env;
  auto state = env.open();
  EXPECT_EQ(ids(*state), QStringList({"w1", "w5"}));
  state->setTab(Tab::Completed);
  EXPECT_EQ(ids(*state), QStringList({"w3"}));
  EXPECT_EQ(env.works.getLocalWorks().size(), 3u);
  // The flag reads true once the first load is done, not while it is still due.
  EXPECT_TRUE(env.works.isFirstLoad());
  EXPECT_EQ(env.backend.requestsTo("/work/list").size(), 1);

  // Emptying the backend makes a second fetch visible: it would give 0 records instead of the 3 in
  // the cache.
  env.backend.setWorks(kMail, json::array());
  auto again = env.open();
  EXPECT_EQ(again->records().size(), 3u);  // from the cache: the backend is not asked again
  EXPECT_EQ(env.backend.requestsTo("/work/list").size(), 1);
}

TEST(WorkListState, AFailedFirstLoadKeepsWhatShowsAndTriesAgainNextTime) {
  struct Case {
    const char* what;
    std::function<void(ListEnv&)> fault;
  };
  // These cover no answer, an error status, and two replies with status 200 that hold no list. The
  // 500 carries a valid empty array, so a load that looked only at the body would wipe the cache.
  const Case cases[] = {
      {"unreachable", [](ListEnv& env) { env.goOffline(); }},
      {"status 500", [](ListEnv& env) { env.backend.refuseNext("/work/list", {500, "[]", "application/json"}); }},
      {"not an array", [](ListEnv& env) { env.backend.refuseNext("/work/list", {200, R"({"works":[]})", "application/json"}); }},
      {"not JSON", [](ListEnv& env) { env.backend.refuseNext("/work/list", {200, "<html>", "text/html"}); }},
  };
  for (const Case& c : cases) {
    ListEnv env;
    env.works.saveLocalWorks(json::array({record("old", "2025-01-01")}));
    c.fault(env);
    auto state = env.open();
    EXPECT_TRUE(state->loadFailed()) << c.what;
    EXPECT_EQ(ids(*state), QStringList({"old"})) << c.what;  // a refusal never becomes an empty list
    EXPECT_EQ(env.works.getLocalWorks().size(), 1u) << c.what;
    // The flag stays unset after a failure, and that is what makes the next opening fetch again
    // rather than settle for the old cache.
    EXPECT_FALSE(env.works.isFirstLoad()) << c.what;
    env.goOnline();
    auto next = env.open();
    EXPECT_FALSE(next->loadFailed()) << c.what;
    EXPECT_EQ(next->records().size(), 3u) << c.what;
  }
}

TEST(WorkListState, SwitchesGoIntoTheCacheAtOnceAndToTheBackendTogetherAfterTheDelay) {
  ListEnv env;
  auto state = env.open();
  // The delay cannot run out during the checks that follow, because nothing runs the event loop
  // until waitUntil does.
  state->setSyncDelay(200);
  const QDateTime day(QDate(2025, 3, 9), QTime(0, 0));
  state->switchStatus("w1", Status::Completed, true, day);
  state->switchStatus("w1", Status::Paid, true, day);
  state->switchStatus("w5", Status::Paid, true, day);
  EXPECT_EQ(env.works.getLocalWorks()[0]["is_completed"], "true");
  EXPECT_EQ(env.works.getLocalWorks()[0]["completed_on"], "2025-03-09T00:00:00.000");
  // The card shows it, but the record stays in Active until the backend has it.
  EXPECT_EQ(ids(*state), QStringList({"w1", "w5"}));
  EXPECT_TRUE(env.marks().isEmpty());
  EXPECT_TRUE(state->isSyncTimerActive());

  // Both conditions are needed: the queue must be empty and the sync itself finished before the
  // results are read.
  ASSERT_TRUE(env.waitUntil([&] { return state->pendingCount() == 0 && !state->isSyncing(); }));
  // Payments first, then completions, each in the order switched.
  EXPECT_EQ(env.marks(), QStringList({"paid w1 true", "paid w5 true", "completed w1 true"}));
  EXPECT_EQ(ids(*state), QStringList({"w5"}));
  EXPECT_EQ(env.backend.works(kMail)[0]["is_completed"], "true");

  // Switched on and off again before the sync: nothing is sent for it.
  state->switchStatus("w5", Status::Paid, false, {});
  // The backend already has w5 as paid from the sync above, so off and on again ends at the value
  // it holds and the queued change is dropped.
  state->switchStatus("w5", Status::Paid, true, day);
  EXPECT_EQ(state->pendingCount(), 0);
  // Switched off: the day goes.
  state->switchStatus("w1", Status::Paid, false, {});
  EXPECT_TRUE(env.works.getLocalWorks()[0]["paid_on"].is_null());
  // Syncing by hand does not wait for the timer. The total of 4 marks is the 3 from before plus
  // this one, which also proves that w5 sent nothing.
  EXPECT_TRUE(test::runTask(state->syncChanges()));
  EXPECT_EQ(env.marks().size(), 4);
  EXPECT_EQ(env.marks().last(), "paid w1 false");
}

TEST(WorkListState, SwitchesTheBackendDidNotTakeAreKeptAndSentOnALaterOpening) {
  ListEnv env;
  auto state = env.open();
  env.goOffline();
  state->switchStatus("w1", Status::Paid, true, QDateTime(QDate(2025, 3, 9), QTime()));
  EXPECT_FALSE(test::runTask(state->syncChanges()));
  EXPECT_TRUE(state->syncFailed());
  EXPECT_EQ(state->pendingCount(), 1);
  // confirmed() answers for what the backend has taken, so it stays false although the cache
  // already shows the work as paid.
  EXPECT_FALSE(state->confirmed("w1", Status::Paid));
  state.reset();  // the screen is left

  // The refusal is set up before the backend can be reached again, so the first mark that gets
  // through meets it. It is used up by that one request, which lets the later sync succeed.
  env.backend.refuseNext("/work/mark-paid/w1", {500, "{}", "application/json"});
  env.goOnline();
  auto refused = env.open();
  EXPECT_FALSE(test::runTask(refused->syncChanges()));  // an error status is not done either
  EXPECT_EQ(refused->pendingCount(), 1);
  EXPECT_EQ(env.backend.works(kMail)[0]["is_paid"], "false");

  auto later = env.open();
  EXPECT_EQ(later->records()[0]["is_paid"], "true");  // the cache kept the switch
  EXPECT_TRUE(test::runTask(later->syncChanges()));
  EXPECT_EQ(later->pendingCount(), 0);
  EXPECT_EQ(env.backend.works(kMail)[0]["is_paid"], "true");
}

TEST(WorkListState, ASwitchDuringASyncIsNeitherLostNorDisturbsIt) {
  ListEnv env;
  auto state = env.open();
  const QDateTime day(QDate(2025, 3, 9), QTime());
  state->switchStatus("w1", Status::Paid, true, day);
  bool first = false, second = false;
  // A QCoro task starts running when called, so the first mark is under way once this statement
  // ends. The lambda captures nothing and takes references as parameters, because the lambda
  // object is gone before the coroutine resumes.
  [](WorkListState& s, bool& done) -> QCoro::Task<> {
    co_await s.syncChanges();
    done = true;
  }(*state, first);
  // The first mark is on its way: switching back must be sent after it.
  state->switchStatus("w1", Status::Paid, false, {});
  // The backend still counted w1 as unpaid when the switch back came, so comparing with that value
  // alone would drop it and leave the work paid once the first mark arrived. This second call
  // overlaps the first, and both have to finish.
  [](WorkListState& s, bool& done) -> QCoro::Task<> {
    co_await s.syncChanges();
    done = true;
  }(*state, second);
  ASSERT_TRUE(env.waitUntil([&] { return first && second; }));
  EXPECT_EQ(env.marks(), QStringList({"paid w1 true", "paid w1 false"}));
  EXPECT_EQ(env.backend.works(kMail)[0]["is_paid"], "false");
  EXPECT_EQ(state->pendingCount(), 0);
}

TEST(WorkListState, DeletingRemovesTheRecordOnlyOnceTheBackendDid) {
  ListEnv env;
  auto state = env.open();
  // The refused delete must leave the cache at 3 records, or the work would vanish here while the
  // backend still has it.
  env.backend.refuseNext("/work/delete/w1", {500, "{}", "application/json"});
  EXPECT_FALSE(test::runTask(state->deleteWork("w1")));
  EXPECT_EQ(env.works.getLocalWorks().size(), 3u);

  env.goOffline();
  state->switchStatus("w1", Status::Paid, true, QDateTime(QDate(2025, 3, 9), QTime()));
  env.goOnline();
  EXPECT_TRUE(test::runTask(state->deleteWork("w1")));
  EXPECT_EQ(ids(*state), QStringList({"w5"}));
  EXPECT_EQ(env.works.getLocalWorks().size(), 2u);
  EXPECT_EQ(state->pendingCount(), 0);  // its waiting switch could never be taken
  // w3 is completed and so not in the current tab, yet it can be deleted by id as well.
  for (const char* id : {"w5", "w3"}) EXPECT_TRUE(test::runTask(state->deleteWork(id)));
  EXPECT_TRUE(state->records().empty());
  EXPECT_TRUE(env.works.getLocalWorks().empty());
}

TEST(WorkListState, RemindersAreSetWhenBothTimesAre) {
  ListEnv env;
  WorkListState state(env.works, env.prefs);
  struct Case {
    std::optional<QString> morning, evening;
    bool set;
  };
  const Case cases[] = {{"07:30", "19:30", true}, {"07:30", std::nullopt, false}, {"", "19:30", false}, {std::nullopt, std::nullopt, false}};
  for (const Case& c : cases) {
    // A missing time removes its key, so a value from the row before cannot linger. The state is
    // shared by all rows and has to read the preferences again each time.
    for (const auto& [key, value] : {std::pair{"today_time", c.morning}, std::pair{"tomorrow_time", c.evening}}) {
      if (value) env.prefs.setString(key, *value);
      else env.prefs.remove(key);
    }
    state.loadNotificationStatus();
    EXPECT_EQ(state.remindersSet(), c.set);
  }
}

TEST(WorkListState, SigningOutTakesTheWorksAndReminderTimesWithIt) {
  ListEnv env;
  auto state = env.open();
  env.prefs.setString("today_time", "07:30");
  env.prefs.setString("tomorrow_time", "19:30");
  // The switch made offline leaves a queued change in the store, so the check on
  // work_pending_changes has something to find removed.
  env.goOffline();
  state->switchStatus("w1", Status::Paid, true, QDateTime(QDate(2025, 3, 9), QTime()));
  // An unrelated setting shows that signing out removes chosen keys and does not clear the whole
  // store.
  env.prefs.setString("isHindi", "kept");
  test::runTask(env.session.signOut());
  for (const char* key : {"works_cache", "work_first_load_done", "work_pending_changes", "today_time", "tomorrow_time"})
    EXPECT_FALSE(env.prefs.contains(key)) << key;
  EXPECT_TRUE(env.prefs.contains("isHindi"));
}

}  // namespace
}  // namespace zemlora

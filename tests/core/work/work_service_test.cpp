/*
 * Tests the works service on its own against the test backend: the exact requests it sends, the
 * failures it reports and the data it keeps in local preferences. Calls that create, list, update
 * or delete end in an exception when refused. Status changes instead go into the cache and a
 * stored queue, and a later call delivers what is waiting. A signed-in session is needed first,
 * since the token goes with the requests.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "core/work/work_service.h"

namespace zemlora {
namespace {

using test::failureOf;

// Logs in and stores the session before a test body runs, because the service refuses to send
// without a token. The service borrows the preferences of the fixture, so a test can look at or
// prepare the store directly.
struct WorkEnv : test::AccountEnv {
  WorkEnv() {
    backend.addAccount("ram@gmail.com", "pw", "ramamin");
    test::runTask(session.store(test::runTask(auth.login("ram@gmail.com", "pw")), false));
  }
  WorkService works{http, config, tokens, prefs};
};

// The spaces in the remaining fee are deliberate: they show whether the service sends text as
// typed.
WorkService::WorkInput job(const QString& name) {
  return {name, "9876543210", "Ward 4, Patna", "Boundary survey",
          QDateTime(QDate(2025, 3, 5), QTime(0, 0)), QDateTime(QDate(2025, 3, 7), QTime(0, 0)), "500", " 1500 "};
}

TEST(WorkService, CreatesListsUpdatesAndDeletesRecords) {
  WorkEnv env;
  const nlohmann::json created = test::runTask(env.works.createWork(job("Sita Devi")));
  const QString id = QString::fromStdString(created["id"].get<std::string>());
  const auto sent = env.backend.requestsTo("/work/create").at(0);
  // Comparing the dumped text checks more than the values: the order of the keys, fees sent as
  // strings, dates with milliseconds and the untrimmed " 1500 " all have to match.
  EXPECT_EQ(sent.json().dump(),
            R"({"customer_name":"Sita Devi","mobile":"9876543210","address":"Ward 4, Patna","work_detail":"Boundary survey",)"
            R"("start_date":"2025-03-05T00:00:00.000","end_date":"2025-03-07T00:00:00.000","booking_fee":"500","remaining_fee":" 1500 "})");
  EXPECT_EQ(sent.header("Authorization"), "Bearer " + env.backend.tokenOf("ram@gmail.com").toUtf8());

  test::runTask(env.works.updateWork(id, job("Sita Kumari")));
  const nlohmann::json list = test::runTask(env.works.getWorks());
  // One record remains after the update, so it changed the existing work under its id and did not
  // add another.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["customer_name"], "Sita Kumari");
  test::runTask(env.works.deleteWork(id));
  EXPECT_TRUE(test::runTask(env.works.getWorks()).empty());
}

TEST(WorkService, ARefusedCallIsNeverSuccess) {
  WorkEnv env;
  // The body is a valid empty list, so the status has to be checked before the body; otherwise an
  // outage would look like having no works.
  env.backend.refuseNext("/work/list", {500, "[]", "application/json"});
  EXPECT_EQ(failureOf(env.works.getWorks()), "Exception: Failed to load works");
  // Status 200 with an object in place of an array is a failure too, with its own message because
  // the call itself was accepted.
  env.backend.refuseNext("/work/list", {200, R"({"works":[]})", "application/json"});
  EXPECT_EQ(failureOf(env.works.getWorks()), "The list of works could not be read");
  // An id in the body is not enough: a 201 is reported as a failure to save, just like an error
  // status.
  env.backend.refuseNext("/work/create", {201, R"({"id":"x"})", "application/json"});
  EXPECT_EQ(failureOf(env.works.createWork(job("A"))), "Exception: Failed to save work");
  env.backend.refuseNext("/work/update/w9", {500, "{}", "application/json"});
  EXPECT_EQ(failureOf(env.works.updateWork("w9", job("A"))), "Exception: Failed to save work");
  // No refusal is set up here; the backend itself turns down an id it does not hold.
  EXPECT_EQ(failureOf(env.works.deleteWork("nope")), "Exception: Failed to delete work");
}

TEST(WorkService, IdsAreEncodedAndCallsWithoutATokenSendNothing) {
  WorkEnv env;
  // refuseNext serves here to script a success for the encoded path. Left as they are, the slash
  // in the id would add a path segment and the question mark would start the query, so the mark
  // would go to another address.
  env.backend.refuseNext("/work/mark-paid/a%2Fb%3Fc%20d", {200, "{}", "application/json"});
  test::runTask(env.works.markPaid("a/b?c d", false));
  const auto sent = env.backend.requests().last();
  EXPECT_EQ(sent.path, "/work/mark-paid/a%2Fb%3Fc%20d");
  EXPECT_EQ(sent.query, "status=false");
  // The new status travels in the query alone, so there is no body and no content type to declare.
  EXPECT_TRUE(sent.body.isEmpty());
  EXPECT_TRUE(sent.header("Content-Type").isEmpty());

  test::runTask(env.tokens.remove());
  // Counting requests around the call proves that the missing token is noticed before anything is
  // sent, not from a refusal by the backend.
  const int before = env.backend.requests().size();
  EXPECT_EQ(failureOf(env.works.getWorks()), "Exception: Token missing, please login again");
  EXPECT_EQ(env.backend.requests().size(), before);
}

TEST(WorkService, TheCacheAndTheFirstLoadFlag) {
  WorkEnv env;
  EXPECT_TRUE(env.works.getLocalWorks().empty());
  EXPECT_FALSE(env.works.isFirstLoad());
  env.prefs.setString("works_cache", "[]");
  EXPECT_TRUE(env.works.getLocalWorks().empty());
  env.works.saveLocalWorks(nlohmann::json::array({{{"id", "w1"}}}));
  EXPECT_EQ(env.works.getLocalWorks().size(), 1u);
  env.works.setFirstLoadDone();
  EXPECT_TRUE(env.works.isFirstLoad());
  // Storing a new session clears the cache and the flag, so one account's works cannot show up
  // after another one signs in.
  test::runTask(env.session.store(test::runTask(env.auth.login("ram@gmail.com", "pw")), false));
  EXPECT_FALSE(env.works.isFirstLoad());  // a sign-in starts afresh
  EXPECT_TRUE(env.works.getLocalWorks().empty());
}

TEST(WorkService, StatusChangesMadeWhileTheServerRefusesAreKeptAndSentLater) {
  WorkEnv env;
  const QString id = QString::fromStdString(test::runTask(env.works.createWork(job("Sita")))["id"].get<std::string>());
  // The cache has to hold the record first, since the checks below read the changed status from
  // it.
  env.works.saveLocalWorks(test::runTask(env.works.getWorks()));
  const QDateTime day(QDate(2025, 3, 9), QTime(0, 0));

  env.backend.refuseNext("/work/mark-paid/" + id, {503, "{}", "application/json"});
  // False means that something is still waiting, not that the change was undone: the cache keeps
  // the new value and the queue keeps the request.
  EXPECT_FALSE(test::runTask(env.works.setStatus(id, WorkService::Status::Paid, true, day)));
  EXPECT_EQ(env.works.getLocalWorks()[0]["is_paid"], "true");  // the cache shows it at once
  EXPECT_EQ(env.works.getLocalWorks()[0]["paid_on"], "2025-03-09T00:00:00.000");
  EXPECT_EQ(env.works.pendingCount(), 1);
  EXPECT_EQ(env.backend.works("ram@gmail.com")[0]["is_paid"], "false");

  // Kept in the store: a later run (or the next try) sends it.
  WorkService later(env.http, env.config, env.tokens, env.prefs);
  // This call asks only for the completion, but it also delivers the payment waiting from the
  // other service object, as the backend's two flags show.
  EXPECT_TRUE(test::runTask(later.setStatus(id, WorkService::Status::Completed, true, day)));
  EXPECT_EQ(later.pendingCount(), 0);
  EXPECT_EQ(env.backend.works("ram@gmail.com")[0]["is_paid"], "true");
  EXPECT_EQ(env.backend.works("ram@gmail.com")[0]["is_completed"], "true");

  // A switch back before the first reached the server undoes it: nothing is left to send.
  env.backend.refuseNext("/work/mark-paid/" + id, {500, "{}", "application/json"});
  // The backend has the work as paid by now. Switching off is refused and stays queued; switching
  // on again matches the backend's value, so the queued change is removed without a request.
  test::runTask(env.works.setStatus(id, WorkService::Status::Paid, false, day));
  EXPECT_EQ(env.works.pendingCount(), 1);
  const int before = env.backend.requestsTo("/work/mark-paid/" + id).size();
  EXPECT_TRUE(test::runTask(env.works.setStatus(id, WorkService::Status::Paid, true, day)));
  EXPECT_EQ(env.works.pendingCount(), 0);
  EXPECT_EQ(env.backend.requestsTo("/work/mark-paid/" + id).size(), before);

  // Signing out drops what is still queued with the rest of the session.
  env.backend.refuseNext("/work/mark-completed/" + id, {500, "{}", "application/json"});
  // This refused change leaves one entry waiting, so the zero after signing out means it was
  // dropped.
  test::runTask(env.works.setStatus(id, WorkService::Status::Completed, false, day));
  test::runTask(env.session.signOut());
  EXPECT_EQ(env.works.pendingCount(), 0);
}

TEST(WorkService, ReminderTimesAreSaved) {
  WorkEnv env;
  test::runTask(env.works.saveNotificationSettings("07:30", "21:00"));
  // The first of the two times is the one the account keeps as todayTime.
  EXPECT_EQ(env.backend.account("ram@gmail.com")->todayTime, "07:30");
  env.backend.refuseNext("/work/save-notification-settings", {400, "{}", "application/json"});
  EXPECT_EQ(failureOf(env.works.saveNotificationSettings("07:30", "21:00")), "Exception: Failed to save reminder times");
}

}  // namespace
}  // namespace zemlora

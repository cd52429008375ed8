/*
 * These tests drive the work list, its create and edit form, the reminder times and the profile
 * banner through real widgets against an in-process fake backend. WorkScreensEnv signs a user in,
 * seeds two works and offers helpers that open the list, answer the date picker, use a card menu
 * and read back the requests sent. Tests click, let events run or wait on a condition, then
 * compare what the widgets show with the local store and the backend's own copy. Screens close
 * through deferred deletion, so a test watches a leaving screen through a QPointer and gone().
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/account/account_session.h"
#include "core/account/auth_service.h"
#include "core/app/app_config.h"
#include "core/work/work_list_state.h"
#include "core/work/work_service.h"
#include "fake_backend.h"
#include "platform/preference_store.h"
#include "screens_fixture.h"
#include "ui/account/profile_screen.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/date_picker_dialog.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/toggle_switch.h"
#include "ui/work/create_work_screen.h"
#include "ui/work/custom_analytics.h"
#include "ui/work/work_card.h"
#include "ui/work/work_notification_settings.h"
#include "ui/work/work_screen.h"

namespace zemlora {
namespace {

using json = nlohmann::json;
using test::FakeBackend;

const QString kMail = QStringLiteral("ram@gmail.com");

// Builds a work as the backend would list it, with flags and fees as strings. The one date serves
// as both start and end, so a card made from 2025-03-01 shows the same day twice.
json record(const char* id, const char* name, const char* start) {
  return {{"id", id},
          {"customer_name", name},
          {"mobile", "98765"},
          {"address", "Ward 4"},
          {"work_detail", "Boundary"},
          {"start_date", start},
          {"end_date", start},
          {"created_at", "2025-02-01T10:00:00"},
          {"is_paid", "false"},
          {"is_completed", "false"},
          {"booking_fee", "100"},
          {"remaining_fee", "200"}};
}

// A signed-in user whose backend keeps two works.
struct WorkScreensEnv : test::ScreensEnv {
  // The order matters: the app must point at the fake server before login, and the account must
  // exist there before its password can be accepted.
  WorkScreensEnv() {
    useBackend(backend.baseUrl());
    backend.addAccount(kMail, "pw", "ramamin");
    test::runTask(context->accountSession().store(test::runTask(context->auth().login(kMail, "pw")), false));
    backend.setWorks(kMail, json::array({record("w1", "Sita Devi", "2025-03-01"), record("w2", "Mohan", "2025-03-04")}));
  }
  // Writes the base URL into the config file and loads it again, so a test can move the app to
  // another address midway and back. The file is closed first so that load() reads the complete
  // text.
  void useBackend(const QString& url) {
    QFile file(home.file(QStringLiteral("host/desktop_appconfig.json")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(json{{"backend", {{"base_url", url.toStdString()}}}}.dump()));
    file.close();
    test::runTask(context->appConfig().load());
  }
  // Waits for at least one row as well as for loading to end, so it suits only tests that expect
  // works. A test with a failing first load opens the screen directly.
  WorkScreen* openList() {
    auto* screen = open<WorkScreen>();
    waitUntil([&] { return !screen->state().isLoading() && screen->list()->model()->rowCount() > 0; });
    return screen;
  }
  // Gives the text of the first snack bar among the overlays, or a null string when there is none,
  // so it can be polled before one appears.
  QString snackBar() const {
    for (auto* entry : overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  bool waitForSnackBar(const QString& text) {
    return waitUntil([&] { return snackBar() == text; });
  }
  DatePickerDialog* picker() const {
    for (auto* entry : overlays->entries())
      if (auto* dialog = qobject_cast<DatePickerDialog*>(entry->content())) return dialog;
    return nullptr;
  }
  // Picks `day` in the open date picker (or cancels with none).
  void pick(std::optional<QDate> day) {
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on and fails
    // at its own checks.
    ASSERT_TRUE(waitUntil([&] { return picker() != nullptr; }));
    if (day) {
      picker()->calendar()->setSelectedDate(*day);
      picker()->okButton()->click();
    } else {
      picker()->cancelButton()->click();
    }
    QApplication::processEvents();
  }
  // Returns null when the row does not exist or holds no WorkCard, because indexWidget() gives
  // null for an invalid index.
  WorkCard* card(WorkScreen* screen, int row) {
    return qobject_cast<WorkCard*>(screen->list()->indexWidget(screen->list()->model()->index(row, 0)));
  }
  void chooseFromMenu(WorkCard* card, const QString& entry) {
    // findChild() returns the first menu under the window, so one still waiting for deletion could
    // be found instead of the menu opened next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // menus chosen from before
    card->menuButton()->click();
    PopupMenu* menu = window.findChild<PopupMenu*>();
    ASSERT_NE(menu, nullptr);
    for (auto* button : menu->findChildren<QPushButton*>())
      if (button->text() == entry) button->click();
    QApplication::processEvents();
  }
  // Lists the mark requests with the six characters of "/work/" cut off: path
  // "/work/mark-completed/w1" with query "status=true" becomes "mark-completed/w1?status=true".
  QStringList marks() const {
    QStringList out;
    for (const auto& request : backend.requests())
      if (request.path.startsWith(QLatin1String("/work/mark-"))) out << request.path.mid(6) + "?" + request.query;
    return out;
  }
  WorkService& works() { return context->works(); }
  // A screen the navigator let go of is deleted later; deletions are carried out here.
  template <typename T>
  static bool gone(const QPointer<T>& screen) {
    // processEvents() alone may leave deferred deletions pending, so they are sent explicitly. The
    // QPointer turns null once the object is destroyed, which makes this usable as a waitUntil()
    // condition.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
  }
  // As a member it is built before the constructor body runs, which already needs its baseUrl().
  FakeBackend backend;
};

TEST(WorkScreen, ListsTheWorksInTabsAndShowsServerTextsAsPlainText) {
  WorkScreensEnv env;
  env.backend.setWorks(kMail, json::array({record("w1", "<b>Sita</b>", "2025-03-01"), record("w2", "Mohan", "2025-03-04")}));
  auto* screen = env.openList();
  ASSERT_EQ(screen->list()->model()->rowCount(), 2);
  WorkCard* first = env.card(screen, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nameLabel()->text(), "<b>Sita</b>");
  EXPECT_EQ(first->nameLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(first->datesLabel()->text(), "1 Mar 2025 → 1 Mar 2025");
  EXPECT_FALSE(first->paidSwitch()->isVisible());
  first->expandButton()->click();
  QApplication::processEvents();
  EXPECT_TRUE(env.card(screen, 0)->paidSwitch()->isVisible());
  EXPECT_EQ(env.card(screen, 0), first);  // updated in place, not rebuilt

  // Neither record is completed, so this tab is empty and shows its label instead.
  screen->tabButton(static_cast<int>(WorkListRules::Tab::Completed))->click();
  EXPECT_EQ(screen->list()->model()->rowCount(), 0);
  EXPECT_TRUE(screen->emptyLabel()->isVisible());
  screen->tabButton(static_cast<int>(WorkListRules::Tab::Analytics))->click();
  EXPECT_FALSE(screen->list()->isVisible());
  ASSERT_NE(screen->analytics(), nullptr);
  EXPECT_TRUE(screen->analytics()->isVisible());
  // Given every record: the yearly mode without a range counts both booking fees.
  screen->analytics()->setMode(CustomAnalytics::Mode::Yearly);
  EXPECT_EQ(screen->analytics()->totalBookingLabel()->text(), "₹200");
  // Another tab drops it; coming back starts afresh.
  screen->tabButton(static_cast<int>(WorkListRules::Tab::Active))->click();
  // Carries out the pending deletion first, so that the check sees the panel really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(screen->analytics(), nullptr);
}

TEST(WorkScreen, TheBellOpensTheReminderTimesAndLooksAgainWhenTheyClose) {
  WorkScreensEnv env;
  auto* screen = env.openList();
  EXPECT_FALSE(screen->state().remindersSet());
  screen->bellButton()->click();
  auto* reminders = qobject_cast<WorkNotificationSettings*>(env.navigator->top());
  ASSERT_NE(reminders, nullptr);
  reminders->save();  // 06:30 and 18:30 when none were stored
  // Saving closes the reminder screen only after a while, so the test waits for the list to be on
  // top again.
  ASSERT_TRUE(env.waitUntil([&] { return env.navigator->top() == screen; }));
  EXPECT_TRUE(screen->state().remindersSet());
  EXPECT_EQ(env.backend.account(kMail)->todayTime, "06:30");
}

TEST(WorkScreen, SwitchesPickTheirDayAndAreSentWhenLeaving) {
  WorkScreensEnv env;
  auto* screen = env.openList();
  WorkCard* card = env.card(screen, 0);
  card->expandButton()->click();
  QApplication::processEvents();
  card = env.card(screen, 0);

  card->completedSwitch()->click();
  env.pick(std::nullopt);  // cancelled: nothing changes
  EXPECT_FALSE(card->completedSwitch()->isChecked());
  // A cancelled picker must not leave a change queued for sending either.
  EXPECT_EQ(screen->state().pendingCount(), 0);

  const QDate today = QDate::currentDate();
  card->completedSwitch()->click();
  env.pick(today);
  EXPECT_TRUE(card->completedSwitch()->isChecked());
  // isVisibleTo() asks only about the mark within its card, whatever the state of the card's own
  // parents.
  EXPECT_TRUE(card->verifiedMark()->isVisibleTo(card));
  EXPECT_EQ(screen->list()->model()->rowCount(), 2);  // stays in Active until the backend has it
  // An invalid QTime with a valid date makes QDateTime use midnight, so the stored value is the
  // picked day at 00:00.
  EXPECT_EQ(env.works().getLocalWorks()[0]["completed_on"], WorkService::isoLocal(QDateTime(today, QTime())).toStdString());
  // Until the screen is left the switch lives only in the local store; leaving is what sends it.
  EXPECT_TRUE(env.marks().isEmpty());

  // Leaving deletes the screen, so the raw pointer must not be used after this point.
  QPointer<WorkScreen> guard(screen);
  screen->findChild<AppBar*>()->backButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.gone(guard); }));
  // One request exactly: the cancelled attempt left no trace.
  EXPECT_EQ(env.marks(), QStringList({"mark-completed/w1?status=true"}));
  EXPECT_EQ(env.backend.works(kMail)[0]["is_completed"], "true");
}

TEST(WorkScreen, ASwitchMadeOfflineIsKeptWhenLeavingAndSentOnTheNextOpening) {
  WorkScreensEnv env;
  auto* screen = env.openList();
  // The list has already loaded from the fake server; from here on requests go where it does not
  // listen.
  env.useBackend(QStringLiteral("http://127.0.0.1:9"));
  env.card(screen, 1)->expandButton()->click();
  QApplication::processEvents();
  env.card(screen, 1)->paidSwitch()->click();
  env.pick(QDate::currentDate());
  QPointer<WorkScreen> guard(screen);
  screen->leave();
  // The screen may hold on for kLeaveWaitMs while it tries to send, so the limit is that time plus
  // a two-second margin.
  ASSERT_TRUE(env.waitUntil([&] { return env.gone(guard); }, WorkScreen::kLeaveWaitMs + 2000));
  // The change outlives the screen because the service keeps it, and the backend still has the old
  // value.
  EXPECT_EQ(env.works().pendingCount(), 1);
  EXPECT_EQ(env.backend.works(kMail)[1]["is_paid"], "false");

  env.useBackend(env.backend.baseUrl());
  auto* again = env.openList();
  ASSERT_TRUE(env.waitUntil([&] { return env.works().pendingCount() == 0; }));
  EXPECT_EQ(env.backend.works(kMail)[1]["is_paid"], "true");
  // Being paid does not move a work out of the Active tab, so it is still in row 1.
  EXPECT_TRUE(env.card(again, 1)->paidSwitch()->isChecked());
}

TEST(WorkScreen, AddsAndEditsThroughTheForm) {
  WorkScreensEnv env;
  auto* screen = env.openList();
  screen->addButton()->click();
  auto* form = qobject_cast<CreateWorkScreen*>(env.navigator->top());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->saveButton()->text(), "Save Work");
  EXPECT_TRUE(form->saveButton()->isEnabled());
  form->startButton()->click();
  env.pick(QDate(2025, 3, 2));
  EXPECT_EQ(form->startButton()->text(), "2-3-2025");
  // With only the start chosen, the form refuses by itself and no create request leaves the app.
  form->saveButton()->click();
  EXPECT_TRUE(env.waitForSnackBar("Please select start & end date"));
  EXPECT_TRUE(env.backend.requestsTo("/work/create").isEmpty());

  form->endButton()->click();
  env.pick(QDate(2025, 3, 1));  // before the start: kept as it is
  QTest::keyClicks(form->field(0), "Gita");
  QTest::keyClicks(form->field(4), "50");
  QPointer<CreateWorkScreen> guard(form);
  // Return in this field submits the form just as the save button does.
  QTest::keyClick(form->field(4), Qt::Key_Return);
  ASSERT_TRUE(env.waitUntil([&] { return env.gone(guard); }));
  EXPECT_EQ(env.snackBar(), "Work Saved Successfully ✅");
  ASSERT_TRUE(env.waitUntil([&] { return screen->list()->model()->rowCount() == 3; }));
  // Sita starts on 1 March, Gita on 2 March and Mohan on 4 March, so the new work lands in the
  // middle.
  EXPECT_EQ(env.card(screen, 1)->nameLabel()->text(), "Gita");  // start-date order
  // The attempt without an end date sent nothing, so the first create request is this one.
  const json sent = env.backend.requestsTo("/work/create").at(0).json();
  EXPECT_EQ(sent["end_date"], "2025-03-01T00:00:00.000");
  EXPECT_EQ(sent["mobile"], "");

  env.chooseFromMenu(env.card(screen, 0), "Edit");
  form = qobject_cast<CreateWorkScreen*>(env.navigator->top());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isEditing());
  EXPECT_EQ(form->field(0)->text(), "Sita Devi");
  EXPECT_EQ(form->startButton()->text(), "1-3-2025");
  EXPECT_EQ(form->saveButton()->text(), "No Updates");
  EXPECT_FALSE(form->saveButton()->isEnabled());
  // A lone space in an existing value does not count as a change, so there is still nothing to
  // save.
  QTest::keyClicks(form->field(1), " ");
  EXPECT_EQ(form->saveButton()->text(), "No Updates");
  QTest::keyClicks(form->field(0), " Kumari");
  EXPECT_EQ(form->saveButton()->text(), "Update Work");
  guard = form;
  form->saveButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.gone(guard); }));
  ASSERT_TRUE(env.waitUntil([&] { return env.card(screen, 0)->nameLabel()->text() == "Sita Devi Kumari"; }));
  EXPECT_EQ(env.backend.works(kMail)[0]["customer_name"], "Sita Devi Kumari");
}

TEST(WorkScreen, TheFormsRefusals) {
  WorkScreensEnv env;
  struct Case {
    const char* what;
    bool editing;
    FakeBackend::Answer answer;
    const char* text;
  };
  // Creating succeeds only with status 200 and an object holding a usable id. Status 201 is
  // refused even with an id, a 200 object with a missing or null id gets its own message, and a
  // list counts as a plain failure.
  const Case cases[] = {
      {"create refused", false, {500, R"({"id":"x"})"}, "Failed ❌"},
      {"create with 201", false, {201, R"({"id":"x"})"}, "Failed ❌"},
      {"create without id", false, {200, "{}"}, "Something went wrong ❌"},
      {"create with a null id", false, {200, R"({"id":null})"}, "Something went wrong ❌"},
      {"create answered with a list", false, {200, "[]"}, "Failed ❌"},
      {"update refused", true, {500, "{}"}, "Failed ❌"},
  };
  test::runTask(env.works().getWorks());  // the backend knows w1
  for (const Case& c : cases) {
    // Resets the local store to one known work, so the checks below mean the same for each case.
    env.works().saveLocalWorks(json::array({record("w1", "Sita", "2025-03-01")}));
    env.backend.refuseNext(c.editing ? "/work/update/w1" : "/work/create", c.answer);
    auto* form = env.open<CreateWorkScreen>(c.editing ? std::optional<json>(record("w1", "Sita", "2025-03-01")) : std::nullopt);
    // A new work needs both dates, or the form would stop at its date message before reaching the
    // prepared answer. When editing, the record supplies them.
    if (!c.editing) {
      form->startButton()->click();
      env.pick(QDate(2025, 3, 2));
      form->endButton()->click();
      env.pick(QDate(2025, 3, 3));
    }
    // Changes the name, which an edit needs before its save button is enabled.
    QTest::keyClicks(form->field(0), "x");
    form->saveButton()->click();
    EXPECT_TRUE(env.waitForSnackBar(QString::fromUtf8(c.text))) << c.what << ": " << env.snackBar().toStdString();
    EXPECT_EQ(env.navigator->top(), form) << c.what;  // stays open with its values
    EXPECT_TRUE(form->saveButton()->isEnabled()) << c.what;
    // A refused save must leave the local copy alone: no "x" in the name after an update, and no
    // second entry after a create.
    EXPECT_EQ(env.works().getLocalWorks()[0]["customer_name"], "Sita") << c.what;
    EXPECT_EQ(env.works().getLocalWorks().size(), 1u) << c.what;
    env.navigator->pop();
    // Consecutive cases expect the same "Failed ❌", so an old snack bar left open would satisfy
    // the next wait at once.
    env.overlays->closeAll();
  }
}

TEST(WorkScreen, DeletesFromTheCardMenu) {
  WorkScreensEnv env;
  auto* screen = env.openList();
  // Only the next delete of w1 is refused, so repeating the same choice below succeeds.
  env.backend.refuseNext("/work/delete/w1", {500, "{}"});
  env.chooseFromMenu(env.card(screen, 0), "Delete");
  EXPECT_TRUE(env.waitForSnackBar("Failed ❌"));
  EXPECT_EQ(screen->list()->model()->rowCount(), 2);

  env.chooseFromMenu(env.card(screen, 0), "Delete");
  ASSERT_TRUE(env.waitUntil([&] { return screen->list()->model()->rowCount() == 1; }));
  // With w1 gone, row 0 is now the second work.
  env.chooseFromMenu(env.card(screen, 0), "Delete");
  ASSERT_TRUE(env.waitUntil([&] { return screen->list()->model()->rowCount() == 0; }));
  EXPECT_TRUE(env.works().getLocalWorks().empty());
  EXPECT_TRUE(env.backend.works(kMail).empty());
}

TEST(WorkScreen, AFailedFirstLoadSaysSoAndKeepsTheList) {
  WorkScreensEnv env;
  env.backend.refuseNext("/work/list", {500, "[]"});
  // Opened directly because openList() would wait for rows that a refused load does not bring.
  auto* screen = env.open<WorkScreen>();
  ASSERT_TRUE(env.waitUntil([&] { return screen->state().loadFailed(); }));
  EXPECT_TRUE(screen->notice()->isVisible());
  EXPECT_EQ(screen->notice()->text(), "The server could not be reached. Showing the works saved on this computer.");
  // A failed attempt also ends the first-load state.
  EXPECT_FALSE(env.works().isFirstLoad());
  screen->refreshButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return screen->list()->model()->rowCount() == 2; }));
  EXPECT_FALSE(screen->notice()->isVisible());
}

TEST(WorkScreen, TheProfileOpensItAndCountsAgainWhenItCloses) {
  WorkScreensEnv env;
  auto* profile = env.open<ProfileScreen>(true);
  auto* banner = profile->findChild<QPushButton*>(QStringLiteral("workBanner"));
  ASSERT_NE(banner, nullptr);
  banner->click();
  auto* screen = qobject_cast<WorkScreen*>(env.navigator->top());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(env.waitUntil([&] { return screen->list()->model()->rowCount() == 2; }));
  screen->leave();
  ASSERT_TRUE(env.waitUntil([&] { return env.navigator->top() == profile; }));
  QPointer<WorkScreen> guard(screen);
  // Neither work is completed, so the profile counts two active ones once it has looked again.
  ASSERT_TRUE(env.waitUntil([&] { return env.gone(guard) && profile->stats().active == 2; }));
}

}  // namespace
}  // namespace zemlora

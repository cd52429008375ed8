/*
 * Runs the analytics view with its chart and range picker, and the reminder settings screen,
 * against a fake backend with an account logged in. Work records are built as JSON and handed to
 * the view, or put into the preferences for the screen that holds the view. Results are read back
 * from labels, chart data, dialogs, preferences and the requests the backend received. Changes
 * that must be immediate are checked right after the call; those that wait for an animation or a
 * reply are polled with a time limit.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "core/account/account_session.h"
#include "core/account/auth_service.h"
#include "core/app/app_config.h"
#include "fake_backend.h"
#include "platform/preference_store.h"
#include "screens_fixture.h"
#include "ui/work/analytics_chart.h"
#include "ui/work/custom_analytics.h"
#include "ui/work/date_range_dialog.h"
#include "ui/work/work_notification_settings.h"
#include "ui/work/work_screen.h"

namespace zemlora {
namespace {

using json = nlohmann::json;
using Mode = WorkAnalytics::Mode;

// The backend is a member, so it is already built when the constructor body asks for its address.
// The steps there depend on each other: write the configuration, load it, add the account, then
// log in and store the session.
struct WorkViewsEnv : test::ScreensEnv {
  WorkViewsEnv() {
    QFile file(home.file(QStringLiteral("host/desktop_appconfig.json")));
    file.open(QIODevice::WriteOnly);
    // Each pair of a string and a value becomes an object member, so this writes
    // {"backend":{"base_url":"..."}} with the address of the fake backend.
    file.write(QByteArray::fromStdString(json{{"backend", {{"base_url", backend.baseUrl().toStdString()}}}}.dump()));
    // Flushes the buffered bytes, so that the load below reads the complete file.
    file.close();
    test::runTask(context->appConfig().load());
    backend.addAccount("ram@gmail.com", "pw", "ramamin");
    // The inner task logs in and has to finish first, as its result is what the session stores.
    test::runTask(context->accountSession().store(test::runTask(context->auth().login("ram@gmail.com", "pw")), false));
  }
  // Gives an empty string when no bar is showing, so a wait for a certain text just goes on
  // polling.
  QString snackBar() const {
    for (auto* entry : overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  // Skips dialogs that are closing, so null means none is open, even if one is still fading out.
  OverlayEntry* dialog() const {
    for (auto* entry : overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::Dialog && !entry->isClosing()) return entry;
    return nullptr;
  }
  platform::PreferenceStore& prefs() { return context->preferences(); }
  test::FakeBackend backend;
};

// Midnight without a time zone: 29 February 2024 becomes "2024-02-29T00:00:00.000".
std::string iso(const QDate& day) { return day.toString(Qt::ISODate).toStdString() + "T00:00:00.000"; }

// Fees and flags are strings, so a test can pass a fee that is no number. Start, end and creation
// share one day, and the days of payment and completion are left out for the caller to add.
json work(const QDate& start, const char* booking, const char* remaining, const char* paid, const char* completed) {
  return {{"id", "w"},          {"customer_name", "Sita"}, {"start_date", iso(start)}, {"end_date", iso(start)},
          {"booking_fee", booking}, {"remaining_fee", remaining}, {"is_paid", paid}, {"is_completed", completed},
          {"created_at", iso(start)}};
}

// Showing the window and processing events lays the view out, so the chart has real positions to
// click on.
CustomAnalytics* showAnalytics(WorkViewsEnv& env) {
  auto* view = new CustomAnalytics(env.shell());
  env.navigator->push(view);
  env.window.show();
  QApplication::processEvents();
  return view;
}

TEST(CustomAnalytics, NoRecordsShowNothingButTheRange) {
  WorkViewsEnv env;
  auto* view = showAnalytics(env);
  view->setWorks(json::array());
  for (QLabel* label : {view->todayLabel(), view->totalBookingLabel(), view->totalPaidLabel(), view->totalEarningLabel()})
    EXPECT_EQ(label->text(), QString::fromUtf8("₹0"));
  EXPECT_TRUE(view->chart()->data().empty());
  // With no money the scale tops out at 1, and its quarters 0.75, 0.5 and 0.25 are cut down to 0.
  EXPECT_EQ(view->chart()->scale().axisLabels(), (QStringList{"1", "0", "0", "0", "0"}));
  const QDate today = QDate::currentDate();
  // The daily range runs from the first of the month to today, so on the first it is a single day.
  EXPECT_EQ(view->state().range(), (WorkAnalytics::Range{QDate(today.year(), today.month(), 1), today}));
  EXPECT_EQ(view->rangeButton()->text(), view->state().rangeText());
  EXPECT_EQ(view->earningRangeLabel()->text(), view->state().rangeText());
  EXPECT_TRUE(view->modeButton(Mode::Daily)->isChecked());
}

TEST(CustomAnalytics, TodaysMoneyInTheBoxesTheBarsAndTheDialog) {
  WorkViewsEnv env;
  auto* view = showAnalytics(env);
  const QDate today = QDate::currentDate();
  // Paid today: 100 for the booking and 50 for the rest, which make the 150 in the box for today.
  json paid = work(today, "100", "50", "true", "true");
  paid["paid_on"] = iso(today);
  // Completed but not paid, so its 120 shows up as "udhar" and is missing from the earnings.
  json owed = work(today, "0", "120", "false", "true");
  owed["completed_on"] = iso(today);
  // The last record starts a month ahead and its fee "abc" is no number; the booking total stays
  // at 100.
  view->setWorks(json::array({paid, owed, work(today.addMonths(1), "abc", "10", "false", "false")}));

  EXPECT_EQ(view->todayLabel()->text(), QString::fromUtf8("₹150"));
  EXPECT_EQ(view->totalBookingLabel()->text(), QString::fromUtf8("₹100"));
  EXPECT_EQ(view->totalPaidLabel()->text(), QString::fromUtf8("₹50"));
  EXPECT_EQ(view->totalEarningLabel()->text(), QString::fromUtf8("₹150"));
  ASSERT_EQ(view->chart()->data().size(), 1u);
  // The labels are quarters of 150 cut to whole numbers: 112.5 gives 112 and 37.5 gives 37.
  EXPECT_EQ(view->chart()->scale().axisLabels(), (QStringList{"150", "112", "75", "37", "0"}));
  // All bars share one scale of 1.2 per rupee: 100 gives 120, 50 gives 60 and 120 gives 144. The
  // other two are compared without a further wait, so they must finish growing together with this
  // one.
  ASSERT_TRUE(env.waitUntil([&] { return view->chart()->shownHeights(0).booking == 120; }));  // grown in 250 ms
  EXPECT_EQ(view->chart()->shownHeights(0).paid, 60);
  EXPECT_EQ(view->chart()->shownHeights(0).udhar, 144);

  // A click on the bar's slot opens its details.
  QTest::mouseClick(view->chart(), Qt::LeftButton, {}, view->chart()->slotRect(0).center());
  OverlayEntry* details = env.dialog();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->content()->accessibleName(),
            "Date: " + WorkAnalytics::periodTitle(Mode::Daily, WorkAnalytics::periodKey(Mode::Daily, today)));
  auto text = [&](const char* name) { return details->content()->findChild<QLabel*>(name)->text(); };
  EXPECT_EQ(text("amountBooking"), QString::fromUtf8("₹100"));
  EXPECT_EQ(text("countBooking"), "3");  // the unreadable fee still counts as a job
  EXPECT_EQ(text("amountPaid"), QString::fromUtf8("₹50"));
  EXPECT_EQ(text("amountUdhar"), QString::fromUtf8("₹120"));
  EXPECT_EQ(text("countUdhar"), "1");
  QTest::keyClick(details->content(), Qt::Key_Escape);
  ASSERT_TRUE(env.waitUntil([&] { return env.dialog() == nullptr; }));
}

TEST(CustomAnalytics, ModesSwitchAtOnceAndKeepTheirRanges) {
  WorkViewsEnv env;
  auto* view = showAnalytics(env);
  const QDate today = QDate::currentDate();
  // One job today and one in 2021: a range of this month sees 10, and all years together 10 + 20 =
  // 30.
  view->setWorks(json::array({work(today, "10", "0", "false", "false"), work(QDate(2021, 5, 3), "20", "0", "false", "false")}));
  EXPECT_EQ(view->totalBookingLabel()->text(), QString::fromUtf8("₹10"));  // this month only

  QTest::mouseClick(view->modeButton(Mode::Yearly), Qt::LeftButton);
  EXPECT_TRUE(view->isSwitching());
  EXPECT_TRUE(view->modeButton(Mode::Yearly)->isChecked());
  EXPECT_FALSE(view->modeButton(Mode::Daily)->isChecked());
  // Bars run from oldest to newest, so index 0 is 2021 with its 20.
  EXPECT_EQ(view->chart()->shownHeights(0).booking, view->chart()->scale().barHeight(20));  // no growing while switching
  EXPECT_EQ(view->totalBookingLabel()->text(), QString::fromUtf8("₹30"));  // no year range: every year
  EXPECT_EQ(view->rangeButton()->text(), "Select Year Range");
  // The switch has to end before the next mode is set, so that the two do not overlap.
  ASSERT_TRUE(env.waitUntil([&] { return !view->isSwitching(); }));

  view->setMode(Mode::Weekly);
  EXPECT_EQ(view->totalBookingLabel()->text(), QString::fromUtf8("₹10"));  // shares the daily range
  EXPECT_EQ(view->chart()->data().at(0).key, WorkAnalytics::periodKey(Mode::Weekly, today));
}

TEST(CustomAnalytics, TheRangeIsPickedWithTheKeyboard) {
  WorkViewsEnv env;
  auto* view = showAnalytics(env);
  const QDate today = QDate::currentDate();
  // A leap day and the day after it, in two different months, so the range picked below has to
  // cover both.
  view->setWorks(json::array({work(QDate(2024, 2, 29), "40", "0", "false", "false"),
                              work(QDate(2024, 3, 1), "2", "0", "false", "false")}));
  view->setMode(Mode::Monthly);
  view->rangeButton()->setFocus();
  QTest::keyClick(view->rangeButton(), Qt::Key_Space);
  ASSERT_NE(env.dialog(), nullptr);
  auto* picker = qobject_cast<DateRangeDialog*>(env.dialog()->content());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), today);
  // Nothing is picked yet, so there is no range to save.
  EXPECT_FALSE(picker->saveButton()->isEnabled());

  // Escape keeps the old range.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(env.waitUntil([&] { return env.dialog() == nullptr; }));
  // The monthly mode starts without a range, and a cancelled dialog must leave it that way.
  EXPECT_EQ(view->state().range(), std::nullopt);

  view->pickRange();
  ASSERT_NE(env.dialog(), nullptr);
  picker = qobject_cast<DateRangeDialog*>(env.dialog()->content());
  // The focus is on a widget inside the calendar, not on the calendar itself, so the keys below
  // have to be sent to that inner widget.
  QWidget* days = QApplication::focusWidget();
  ASSERT_TRUE(days && picker->calendar()->isAncestorOf(days));
  // This only moves the calendar's selection; the Return that follows is what picks the day as the
  // start.
  picker->calendar()->setSelectedDate(QDate(2024, 2, 29));
  QTest::keyClick(days, Qt::Key_Return);  // the first day
  QTest::keyClick(days, Qt::Key_Down);    // a week later
  QTest::keyClick(days, Qt::Key_Return);
  EXPECT_EQ(picker->start(), QDate(2024, 2, 29));
  // Down moves one row, which is seven days: 29 February 2024 plus 7 is 7 March.
  EXPECT_EQ(picker->end(), QDate(2024, 3, 7));
  ASSERT_TRUE(picker->saveButton()->isEnabled());
  picker->saveButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.dialog() == nullptr; }));
  EXPECT_EQ(view->state().range(), (WorkAnalytics::Range{QDate(2024, 2, 29), QDate(2024, 3, 7)}));
  // The text names only the months, while the range itself keeps the exact days.
  EXPECT_EQ(view->rangeButton()->text(), "Feb 2024 - Mar 2024");
  // 40 + 2, as both 29 February and 1 March lie inside the range.
  EXPECT_EQ(view->totalBookingLabel()->text(), QString::fromUtf8("₹42"));
  view->setMode(Mode::Daily);
  // The daily mode still has its own range, untouched by the one picked for months.
  EXPECT_EQ(view->state().range(), (WorkAnalytics::Range{QDate(today.year(), today.month(), 1), today}));
}

TEST(AnalyticsChart, ArrowsMoveAlongTheBarsAndEnterOpensOne) {
  WorkViewsEnv env;
  auto* view = showAnalytics(env);
  json works = json::array();
  // The last job is 39 * 20 = 780 days after the first, on 20 February 2024. Steps of 20 days are
  // shorter than any month, so each of the 26 months from January 2022 on gets a job.
  for (int step = 0; step < 40; ++step) works.push_back(work(QDate(2022, 1, 1).addDays(step * 20), "10", "0", "false", "false"));
  view->setMode(Mode::Monthly);  // over two years of months: wider than the window
  view->setWorks(works);
  AnalyticsChart* chart = view->chart();
  ASSERT_GT(static_cast<int>(chart->data().size()), 3);
  const int last = static_cast<int>(chart->data().size()) - 1;
  // Before any key is pressed, the current bar is the newest one.
  EXPECT_EQ(chart->currentIndex(), last);
  chart->setFocus();
  QTest::keyClick(chart, Qt::Key_Home);
  EXPECT_EQ(chart->currentIndex(), 0);
  // Moving to the first bar also scrolls the chart to its start, so the focused bar is in view.
  EXPECT_EQ(chart->scrollBar()->value(), 0);
  QTest::keyClick(chart, Qt::Key_Right);
  EXPECT_EQ(chart->currentIndex(), 1);
  // The description follows the current bar, so a screen reader hears the period just reached.
  EXPECT_TRUE(chart->accessibleDescription().startsWith(WorkAnalytics::periodTitle(Mode::Monthly, chart->data()[1].key)));
  QTest::keyClick(chart, Qt::Key_Return);
  ASSERT_NE(env.dialog(), nullptr);
  EXPECT_TRUE(env.dialog()->content()->accessibleName().startsWith("Date: "));
  env.overlays->closeAll();
  // The old dialog must be gone, or the last check of this test could find it instead of a new
  // one.
  ASSERT_TRUE(env.waitUntil([&] { return env.dialog() == nullptr; }));

  // Assistive technology reads a chart whose value is the focused period, and can open it.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(chart);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Chart);
  EXPECT_EQ(reader->text(QAccessible::Value), chart->currentText());
  // The press action does through the accessibility interface what Return did above: it opens the
  // details of the current bar.
  reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_NE(env.dialog(), nullptr);
}

TEST(CustomAnalytics, TheWorkListGivesTheChartItsFullHeightAt800By600) {
  WorkViewsEnv env;
  // The cached list and the flag are stored before the screen is built, so that it finds them
  // there when it starts.
  env.prefs().setString("works_cache", QString::fromStdString(json::array({work(QDate::currentDate(), "10", "0", "false", "false")}).dump()));
  env.prefs().setBool("work_first_load_done", true);
  auto* screen = new WorkScreen(env.shell());
  env.navigator->push(screen);
  env.window.show();
  // The button is found by its visible text, so the search depends on the English label.
  for (auto* button : screen->findChildren<QPushButton*>())
    if (button->text() == "Analytics") button->click();
  ASSERT_NE(screen->analytics(), nullptr);
  // Runs the pending layout, as the height read below would otherwise be out of date.
  QApplication::processEvents();
  AnalyticsChart* chart = screen->analytics()->chart();
  EXPECT_GE(chart->height(), chart->minimumSizeHint().height());
}

// Stored times have to be set before open() is called, because the screen takes its first choices
// from them.
struct RemindersEnv : WorkViewsEnv {
  WorkNotificationSettings* open() {
    auto* screen = new WorkNotificationSettings(shell());
    navigator->push(screen);
    window.show();
    QApplication::processEvents();
    return screen;
  }
};

TEST(WorkNotificationSettings, NothingStoredSavesTheDefaultsAndCloses) {
  RemindersEnv env;
  auto* screen = env.open();
  // The spy keeps its own record, so it can still be read after the screen has closed, when the
  // screen itself may already be deleted.
  QSignalSpy closed(screen, &WorkNotificationSettings::closed);
  EXPECT_EQ(screen->morningList()->currentText(), "06:30");
  EXPECT_EQ(screen->eveningList()->currentText(), "18:30");
  EXPECT_EQ(QApplication::focusWidget(), screen->morningList());
  ASSERT_EQ(screen->saveButton()->text(), "Save Settings");
  // Saving is possible without touching a list because nothing is stored yet; with stored times
  // the same button reads "No Changes".
  ASSERT_TRUE(screen->saveButton()->isEnabled());
  screen->saveButton()->click();
  // Checked without running the event loop: the button has to change within the click itself, and
  // being disabled it cannot send a second request.
  EXPECT_EQ(screen->saveButton()->text(), "Saving Please wait...");
  EXPECT_FALSE(screen->saveButton()->isEnabled());
  ASSERT_TRUE(env.waitUntil([&] { return env.snackBar() == QString::fromUtf8("Saved ✅"); }));
  EXPECT_EQ(env.navigator->count(), 1);  // closed itself
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(env.prefs().getString("today_time"), "06:30");
  EXPECT_EQ(env.prefs().getString("tomorrow_time"), "18:30");
  EXPECT_TRUE(ReminderTimes::bothSet(env.prefs()));
  // The times end up in two places, the local preferences and the account on the backend.
  EXPECT_EQ(env.backend.account("ram@gmail.com")->todayTime, "06:30");
}

TEST(WorkNotificationSettings, ChoicesFollowTheStoredTimesAndAFailureKeepsThem) {
  RemindersEnv env;
  env.prefs().setString("today_time", "09:15");  // not a choice: shown as the first, kept
  env.prefs().setString("tomorrow_time", "19:30");
  auto* screen = env.open();
  EXPECT_EQ(screen->morningList()->currentText(), "06:30");
  EXPECT_EQ(screen->eveningList()->currentText(), "19:30");
  // The morning list shows 06:30 while 09:15 is stored, and that alone does not count as a change.
  // A change is judged against what the lists showed at first.
  EXPECT_EQ(screen->saveButton()->text(), "No Changes");
  EXPECT_FALSE(screen->saveButton()->isEnabled());

  screen->eveningList()->setFocus();
  // On a closed list, Down picks the next entry at once, here from 19:30 to 20:30.
  QTest::keyClick(screen->eveningList(), Qt::Key_Down);
  EXPECT_EQ(screen->eveningList()->currentText(), "20:30");
  EXPECT_EQ(screen->saveButton()->text(), "Save Settings");
  QTest::keyClick(screen->eveningList(), Qt::Key_Up);
  // Going back to the first choice undoes the change, so the button compares values and does not
  // remember that a key was pressed.
  EXPECT_EQ(screen->saveButton()->text(), "No Changes");
  QTest::keyClick(screen->eveningList(), Qt::Key_Down);

  // Only the next request gets the 500, so the same save can succeed when it is tried again below.
  env.backend.refuseNext("/work/save-notification-settings", {500, "{}", "application/json"});
  screen->saveButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.snackBar() == QString::fromUtf8("Failed ❌"); }));
  EXPECT_EQ(env.navigator->top(), screen);  // stays open, choices kept, ready to try again
  // The preferences keep 19:30, since a refused save must not change what is stored locally.
  EXPECT_EQ(env.prefs().getString("tomorrow_time"), "19:30");
  EXPECT_EQ(screen->eveningList()->currentText(), "20:30");
  EXPECT_EQ(screen->saveButton()->text(), "Save Settings");
  EXPECT_TRUE(screen->saveButton()->isEnabled());

  screen->saveButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.snackBar() == QString::fromUtf8("Saved ✅"); }));
  // The last request is the second attempt, the one that went through.
  const auto sent = env.backend.requestsTo("/work/save-notification-settings").last();
  // The untouched morning list sends the stored 09:15, not the 06:30 it shows, so saving one time
  // never overwrites the other. The keys come out in alphabetical order, which makes the plain
  // text comparison stable.
  EXPECT_EQ(sent.json().dump(), R"({"today_time":"09:15","tomorrow_time":"20:30"})");
  EXPECT_EQ(env.prefs().getString("today_time"), "09:15");
}

TEST(WorkNotificationSettings, GoingBackTellsTheOpener) {
  RemindersEnv env;
  auto* screen = env.open();
  QSignalSpy closed(screen, &WorkNotificationSettings::closed);
  // Sent to the list that has the focus, so Escape has to get from there to the screen.
  QTest::keyClick(screen->morningList(), Qt::Key_Escape);
  ASSERT_TRUE(env.waitUntil([&] { return closed.size() == 1; }));
  EXPECT_EQ(env.navigator->count(), 1);
  // Leaving stores nothing, not even the defaults that were on display.
  EXPECT_FALSE(env.prefs().contains("today_time"));
}

}  // namespace
}  // namespace zemlora

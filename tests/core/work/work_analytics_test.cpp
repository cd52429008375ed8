/*
 * Checks how job records are turned into earnings by day, week, month or year, and how these are
 * labelled, totalled and scaled for a chart. Records are JSON; the build step places each booking,
 * payment and udhar on its own date, drops dates outside the range and groups the rest under
 * period keys, from which the labels and titles are then made. "Today" is passed in, so results do
 * not depend on the clock. The state tests add the chosen mode and the ranges kept per mode on top
 * of the same build step.
 */
#include <gtest/gtest.h>

#include "core/work/analytics_state.h"
#include "core/work/work_analytics.h"

namespace zemlora {
namespace {

using Mode = WorkAnalytics::Mode;
using Range = WorkAnalytics::Range;
using json = nlohmann::json;

const QDate kToday(2025, 3, 9);

// The two flags are texts, "true" or "false", while fees may be text or numbers. There is no
// payment or completion date unless a test adds one.
json record(const char* start, json booking, json remaining, const char* paid = "false", const char* completed = "false") {
  return {{"id", "w"},          {"start_date", start}, {"end_date", start},       {"booking_fee", booking},
          {"remaining_fee", remaining}, {"is_paid", paid},   {"is_completed", completed}, {"created_at", start}};
}

Range days(QDate start, QDate end) { return Range{start, end}; }

// The pointer leads into the given vector, so that must outlive it. Null means the period has no
// entry.
const WorkAnalytics::Period* find(const std::vector<WorkAnalytics::Period>& data, const QString& key) {
  for (const auto& period : data)
    if (period.key == key) return &period;
  return nullptr;
}

// Weeks are blocks of seven days counted from the first of the month, not calendar weeks: day 28
// is (28 - 1) / 7 + 1 = 4 and day 29 is 5. A fifth week's title still spans seven days, so "3/29 -
// 4/4" names April days whose own key is 2025-4-W1. Weekly keys leave the month unpadded, monthly
// keys pad it.
TEST(WorkAnalytics, PeriodKeysLabelsAndTitles) {
  struct Case {
    Mode mode;
    QDate day;
    const char* key;
    const char* label;
    const char* title;
  };
  const Case cases[] = {
      {Mode::Daily, {2025, 3, 9}, "2025-03-09", "9", "9 March 2025"},
      {Mode::Weekly, {2025, 3, 9}, "2025-3-W2", "Mar 2", "3/8 - 3/14"},
      {Mode::Weekly, {2025, 3, 7}, "2025-3-W1", "Mar 1", "3/1 - 3/7"},
      {Mode::Weekly, {2025, 3, 8}, "2025-3-W2", "Mar 2", "3/8 - 3/14"},
      {Mode::Weekly, {2025, 3, 28}, "2025-3-W4", "Mar 4", "3/22 - 3/28"},
      {Mode::Weekly, {2025, 3, 29}, "2025-3-W5", "Mar 5", "3/29 - 4/4"},
      {Mode::Weekly, {2024, 12, 31}, "2024-12-W5", "Dec 5", "12/29 - 1/4"},
      {Mode::Weekly, {2024, 2, 29}, "2024-2-W5", "Feb 5", "2/29 - 3/6"},  // a leap day is week 5
      {Mode::Monthly, {2025, 3, 31}, "2025-03", "Mar", "March 2025"},
      {Mode::Yearly, {2025, 12, 31}, "2025", "2025", "2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = WorkAnalytics::periodKey(c.mode, c.day);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(WorkAnalytics::formatLabel(c.mode, key), c.label);
    EXPECT_EQ(WorkAnalytics::periodTitle(c.mode, key), c.title);
  }
  // A key that cannot be read gives empty texts.
  for (const auto& [mode, key] : {std::pair{Mode::Daily, "2025-02-30"}, {Mode::Weekly, "2025-13-W1"},
                                  {Mode::Weekly, "2025-2-W5"}, {Mode::Monthly, "March"}, {Mode::Yearly, ""}}) {
    // February 2025 has 28 days and so no fifth week, which makes "2025-2-W5" unreadable although
    // 2024-2-W5 is valid.
    EXPECT_EQ(WorkAnalytics::formatLabel(mode, key), "") << key;
    EXPECT_EQ(WorkAnalytics::periodTitle(mode, key), "") << key;
  }
}

// A booking falls on the start date, or on today when the start is still ahead. The remaining fee
// counts as paid on the payment day if paid, as udhar on the completion day if completed but
// unpaid, and not at all otherwise. A missing payment or completion date falls back to the start.
TEST(WorkAnalytics, BookingPaidAndUdharLandOnTheirDays) {
  const json works = json::array({
      record("2025-03-02T00:00:00.000", "100", "50", "true"),                    // paid, no day: on its start
      record("2025-03-03T00:00:00.000", "200", "70", "false", "true"),           // completed, unpaid, no day: udhar on its start
      record("2025-03-04T00:00:00.000", "300", "90"),                            // neither: booking only
      record("2025-03-05T00:00:00.000", "abc", "0", "true"),                     // counted, adds nothing
      record("2025-04-20T00:00:00.000", "400", "10"),                            // starts later: booked today
  });
  // Paid and completed together count as paid, without udhar. Its booking of 25 stays on 1 March
  // while the 40 moves to 6 March.
  json paidLater = record("2025-03-01T00:00:00.000", " 25 ", 40, "true", "true");
  paidLater["paid_on"] = "2025-03-06T15:45:00.000";
  // A booking of zero still raises the count, which is why 1 March expects two bookings worth 25.
  json owedLater = record("2025-03-01T00:00:00.000", 0, "35.5", "false", "true");
  owedLater["completed_on"] = "2025-03-07T00:00:00.000";
  json all = works;
  all.push_back(paidLater);
  all.push_back(owedLater);

  const auto data = WorkAnalytics::buildData(all, Mode::Daily, days({2025, 3, 1}, kToday), kToday);
  std::vector<QString> keys;
  for (const auto& period : data) keys.push_back(period.key);
  // 8 March is missing from the keys: days on which nothing happened get no entry.
  EXPECT_EQ(keys, (std::vector<QString>{"2025-03-01", "2025-03-02", "2025-03-03", "2025-03-04", "2025-03-05",
                                        "2025-03-06", "2025-03-07", "2025-03-09"}));
  // The bucket values are booking, paid and udhar, then their three counts in the same order. On 5
  // March the unreadable booking is counted, but the payment of zero is not.
  struct Expect {
    const char* key;
    WorkAnalytics::Bucket bucket;
  };
  const Expect expected[] = {
      {"2025-03-01", {25, 0, 0, 2, 0, 0}}, {"2025-03-02", {100, 50, 0, 1, 1, 0}}, {"2025-03-03", {200, 0, 70, 1, 0, 1}},
      {"2025-03-04", {300, 0, 0, 1, 0, 0}}, {"2025-03-05", {0, 0, 0, 1, 0, 0}},    {"2025-03-06", {0, 40, 0, 0, 1, 0}},
      {"2025-03-07", {0, 0, 35.5, 0, 0, 1}}, {"2025-03-09", {400, 0, 0, 1, 0, 0}},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.key);
    const auto* period = find(data, e.key);
    ASSERT_NE(period, nullptr);
    EXPECT_DOUBLE_EQ(period->bucket.booking, e.bucket.booking);
    EXPECT_DOUBLE_EQ(period->bucket.paid, e.bucket.paid);
    EXPECT_DOUBLE_EQ(period->bucket.udhar, e.bucket.udhar);
    EXPECT_EQ(period->bucket.bookingCount, e.bucket.bookingCount);
    EXPECT_EQ(period->bucket.paidCount, e.bucket.paidCount);
    EXPECT_EQ(period->bucket.udharCount, e.bucket.udharCount);
  }
  // The udhar of a completed job is no earning.
  EXPECT_DOUBLE_EQ(WorkAnalytics::totalEarning(data), 25 + 100 + 50 + 200 + 300 + 40 + 400);
  EXPECT_DOUBLE_EQ(WorkAnalytics::total(data, &WorkAnalytics::Bucket::udhar), 70 + 35.5);
}

TEST(WorkAnalytics, RangesCompareCalendarDates) {
  // Each day is booked once; the range is 1 to 9 March whatever the time of day.
  struct Case {
    const char* start;
    bool counted;
  };
  const Case cases[] = {
      {"2025-02-28T00:00:00.000", false},
      {"2025-02-28T01:00:00.000", false},  // within 24 hours of the first day, but the day before
      {"2025-02-28T23:59:59.999", false},
      {"2025-03-01T00:00:00.000", true},   // midnight opens the first day
      {"2025-03-01", true},                // a plain date
      {"2025-03-09T23:59:59.999", true},   // the last day counts to its end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Today lies after all the starts here, so the rule that books later jobs today cannot move
    // one into the range.
    const auto data = WorkAnalytics::buildData(json::array({record(c.start, "10", "0")}), Mode::Daily,
                                               days({2025, 3, 1}, kToday), QDate(2025, 3, 20));
    EXPECT_EQ(WorkAnalytics::total(data, &WorkAnalytics::Bucket::booking), c.counted ? 10 : 0);
  }
  // A payment made on the day after the range ends is outside it, even within 24 hours.
  json paid = record("2025-03-01", "0", "5", "true");
  paid["paid_on"] = "2025-03-10T00:30:00.000";
  EXPECT_EQ(WorkAnalytics::total(WorkAnalytics::buildData(json::array({paid}), Mode::Daily, days({2025, 3, 1}, kToday),
                                                           QDate(2025, 3, 20)),
                                  &WorkAnalytics::Bucket::paid),
            0);
  // A time with a zone is placed on its local calendar day.
  const QDateTime utc(QDate(2025, 3, 9), QTime(12, 0), Qt::UTC);
  const QString zoned = utc.toString(Qt::ISODate);
  const auto data = WorkAnalytics::buildData(json::array({record(zoned.toUtf8().constData(), "7", "0")}), Mode::Daily,
                                             std::nullopt, QDate(2026, 1, 1));
  ASSERT_EQ(data.size(), 1u);
  // The expected day is worked out in the machine's own zone, so the test holds wherever it runs;
  // noon UTC can already be the next day far to the east.
  EXPECT_EQ(data[0].key, WorkAnalytics::periodKey(Mode::Daily, utc.toLocalTime().date()));
}

TEST(WorkAnalytics, WeeksMonthsAndYearsFollowTheCalendar) {
  // The fees are powers of two, so a sum tells exactly which records went into it: 31 for 2024 is
  // 1 + 2 + 4 + 8 + 16.
  const json works = json::array({
      record("2024-02-29", "1", "0"), record("2024-03-01", "2", "0"), record("2024-09-30", "4", "0"),
      record("2024-10-01", "8", "0"), record("2024-12-31", "16", "0"), record("2025-01-01", "32", "0"),
  });
  auto keysOf = [&](Mode mode, std::optional<Range> range) {
    std::vector<QString> keys;
    for (const auto& period : WorkAnalytics::buildData(works, mode, range, kToday))
      keys.push_back(period.key + "=" + QString::number(period.bucket.booking));
    return keys;
  };
  // Weeks in calendar order, so October comes after September although "2024-10" sorts first as text.
  EXPECT_EQ(keysOf(Mode::Weekly, std::nullopt),
            (std::vector<QString>{"2024-2-W5=1", "2024-3-W1=2", "2024-9-W5=4", "2024-10-W1=8", "2024-12-W5=16",
                                  "2025-1-W1=32"}));
  EXPECT_EQ(keysOf(Mode::Monthly, std::nullopt),
            (std::vector<QString>{"2024-02=1", "2024-03=2", "2024-09=4", "2024-10=8", "2024-12=16", "2025-01=32"}));
  EXPECT_EQ(keysOf(Mode::Yearly, std::nullopt), (std::vector<QString>{"2024=31", "2025=32"}));
  // A month range of picked days counts those days only; month ends and the leap day are edges.
  EXPECT_EQ(keysOf(Mode::Monthly, days({2024, 2, 29}, {2024, 9, 30})),
            (std::vector<QString>{"2024-02=1", "2024-03=2", "2024-09=4"}));
  // Both ends of the range count: 31 December is kept, while the leap day just before the range
  // and New Year's Day after it drop out.
  EXPECT_EQ(keysOf(Mode::Monthly, days({2024, 3, 1}, {2024, 12, 31})),
            (std::vector<QString>{"2024-03=2", "2024-09=4", "2024-10=8", "2024-12=16"}));
}

TEST(WorkAnalytics, ChartScaleAndTotals) {
  std::vector<WorkAnalytics::Period> data(2);
  data[0].bucket.booking = 100;
  data[0].bucket.paid = 50;
  data[1].bucket.udhar = 120;
  const auto scale = WorkAnalytics::scale(data);
  // Booking and paid are stacked into one bar, 100 + 50 = 150, and udhar is compared on its own,
  // so 120 does not raise the maximum.
  EXPECT_EQ(scale.max, 150);
  // The labels are quarters of the maximum with the fraction cut: 112.5 becomes 112 and 37.5
  // becomes 37.
  EXPECT_EQ(scale.axisLabels(), (QStringList{"150", "112", "75", "37", "0"}));
  // A full bar is 180 high, so 100 of 150 gives 120. Larger values stop at 180 and negative ones
  // at 0.
  EXPECT_DOUBLE_EQ(scale.barHeight(100), 120);
  EXPECT_DOUBLE_EQ(scale.barHeight(50), 60);
  EXPECT_DOUBLE_EQ(scale.barHeight(0), 0);
  EXPECT_DOUBLE_EQ(scale.barHeight(-5), 0);
  EXPECT_DOUBLE_EQ(scale.barHeight(1e9), 180);

  const auto empty = WorkAnalytics::scale({});
  // Without data the maximum is 1, which keeps the bar height from dividing by zero; its quarters
  // 0.75, 0.5 and 0.25 are cut to 0.
  EXPECT_EQ(empty.axisLabels(), (QStringList{"1", "0", "0", "0", "0"}));
  EXPECT_EQ(WorkAnalytics::rupees(WorkAnalytics::totalEarning({})), QString::fromUtf8("₹0"));
  EXPECT_EQ(WorkAnalytics::rupees(2.5), QString::fromUtf8("₹3"));
  // The amount is rounded to whole rupees, and a small negative one must not show as minus zero.
  EXPECT_EQ(WorkAnalytics::rupees(-0.4), QString::fromUtf8("₹0"));

  std::vector<WorkAnalytics::Period> refunds(1);
  refunds[0].bucket.booking = -40;
  // A negative sum does not pull the maximum below 1.
  EXPECT_EQ(WorkAnalytics::scale(refunds).max, 1);
}

TEST(WorkAnalytics, AmountsAndRecordsThatCannotBeRead) {
  EXPECT_EQ(WorkAnalytics::amount(" 1500 "), 1500);
  EXPECT_EQ(WorkAnalytics::amount(1500), 1500);
  EXPECT_EQ(WorkAnalytics::amount(12.5), 12.5);
  EXPECT_EQ(WorkAnalytics::amount("1,500"), 0);
  EXPECT_EQ(WorkAnalytics::amount(json()), 0);
  // Were this text read as a number, the resulting NaN would spread into each sum it joined.
  EXPECT_EQ(WorkAnalytics::amount("NaN"), 0);

  json unreadablePayDay = record("2025-03-02", "10", "5", "true");
  // An unreadable payment date differs from a missing one: it does not fall back to the start, so
  // the payment is left out.
  unreadablePayDay["paid_on"] = "yesterday";
  json noStart = record("2025-03-02", "10", "5");
  noStart.erase("start_date");
  // The other three entries are skipped whole: no start date, not an object, and a date in another
  // form. If either of the two skipped bookings counted, the sum below would exceed 10.
  const json works = json::array({unreadablePayDay, noStart, "not a record", record("03/02/2025", "10", "0")});
  const auto data = WorkAnalytics::buildData(works, Mode::Yearly, std::nullopt, kToday);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].bucket.booking, 10);  // its booking counts; the payment it cannot place does not
  EXPECT_EQ(data[0].bucket.paid, 0);
  // Anything but an array, here an object, gives no periods instead of failing.
  EXPECT_TRUE(WorkAnalytics::buildData(json::object(), Mode::Daily, std::nullopt, kToday).empty());
}

TEST(WorkAnalytics, RangeTexts) {
  struct Case {
    Mode mode;
    std::optional<Range> range;
    const char* text;
  };
  const Case cases[] = {
      {Mode::Daily, days({2025, 3, 1}, {2025, 3, 9}), "1 - 9 Mar 2025"},
      {Mode::Weekly, days({2025, 2, 20}, {2025, 3, 9}), "20 Feb - 9 Mar 2025"},
      {Mode::Daily, days({2024, 12, 20}, {2025, 3, 9}), "20 Dec 2024 - 9 Mar 2025"},
      {Mode::Monthly, days({2024, 12, 20}, {2025, 3, 9}), "Dec 2024 - Mar 2025"},
      {Mode::Yearly, days({2020, 1, 1}, {2025, 3, 9}), "2020 - 2025"},
      {Mode::Daily, std::nullopt, "Select Date Range"},
      {Mode::Monthly, std::nullopt, "Select Month Range"},
      {Mode::Yearly, std::nullopt, "Select Year Range"},
  };
  // The start of the range leaves out what it shares with the end: the year if equal, and the
  // month too if both match. Monthly and yearly texts drop the days, even when the range was
  // picked by days.
  for (const Case& c : cases) EXPECT_EQ(WorkAnalytics::rangeText(c.mode, c.range), c.text);
}

TEST(AnalyticsState, EachModeKeepsItsRange) {
  AnalyticsState state(kToday);
  EXPECT_EQ(state.mode(), Mode::Daily);
  // A new state opens with the current month up to today.
  EXPECT_EQ(state.range(), days({2025, 3, 1}, kToday));
  EXPECT_EQ(state.rangeText(), "1 - 9 Mar 2025");
  EXPECT_EQ(state.earliestPickable(), QDate(2020, 1, 1));

  state.setMode(Mode::Weekly);
  state.setRange(days({2025, 2, 1}, {2025, 1, 10}));  // reversed: put in order
  state.setMode(Mode::Daily);
  EXPECT_EQ(state.range(), days({2025, 1, 10}, {2025, 2, 1}));  // daily and weekly share theirs

  state.setMode(Mode::Monthly);
  // Monthly has no range until one is chosen; the daily one is not carried over.
  EXPECT_EQ(state.range(), std::nullopt);
  EXPECT_EQ(state.rangeText(), "Select Month Range");
  state.setRange(days({2024, 6, 1}, {2024, 8, 31}));
  state.setMode(Mode::Yearly);
  EXPECT_EQ(state.range(), std::nullopt);
  EXPECT_EQ(state.earliestPickable(), QDate(2000, 1, 1));
  state.setMode(Mode::Monthly);
  // The range set before the visit to the yearly mode is still there, as changing modes does not
  // clear it.
  EXPECT_EQ(state.range(), days({2024, 6, 1}, {2024, 8, 31}));
}

TEST(AnalyticsState, TodayCountsAsTheDailyModeDoes) {
  // The booking of 100 belongs to 1 March and the payment of 60 to today, so today's earning takes
  // in just the 60.
  json paidToday = record("2025-03-01", "100", "60", "true");
  paidToday["paid_on"] = "2025-03-09T18:00:00.000";
  const json works = json::array({record("2025-03-09T10:00:00.000", "500", "0"), paidToday,
                                  record("2025-05-01", "70", "0")});  // booked today, starting later
  AnalyticsState state(kToday);
  EXPECT_EQ(state.todayEarning(works), 500 + 60 + 70);
  state.setMode(Mode::Yearly);  // also outside the daily mode
  EXPECT_EQ(state.todayEarning(works), 500 + 60 + 70);
  // The booking of 100 that today's figure left out is included here, which makes 730 instead of
  // 630.
  EXPECT_EQ(WorkAnalytics::totalEarning(state.data(works)), 500 + 100 + 60 + 70);  // no year range: all count
  state.setMode(Mode::Daily);
  state.setRange(days({2025, 2, 1}, {2025, 2, 28}));
  // Today's earning is taken from the daily range, so a range that ends before today gives zero
  // even though there are records for today.
  EXPECT_EQ(state.todayEarning(works), 0);
  EXPECT_TRUE(state.data(works).empty());
}

}  // namespace
}  // namespace zemlora

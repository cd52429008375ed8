/*
 * Checks the date arithmetic behind the update prompt, with fixed times and no clock or store:
 * whole days since the first sight, the seconds of delay for a day, and the text form in which a
 * time is kept. Text that does not have the expected form reads as no value.
 */
#include <gtest/gtest.h>

#include "core/update/update_schedule.h"

namespace zemlora {
namespace {

const QDateTime kNoon(QDate(2026, 12, 18), QTime(12, 0));

TEST(UpdateSchedule, DaysAreWholeAndCutTowardZero) {
  EXPECT_EQ(UpdateSchedule::daysSince(kNoon, kNoon), 0);
  EXPECT_EQ(UpdateSchedule::daysSince(kNoon, kNoon.addMSecs(86'400'000 - 1)), 0);
  EXPECT_EQ(UpdateSchedule::daysSince(kNoon, kNoon.addDays(1)), 1);
  EXPECT_EQ(UpdateSchedule::daysSince(kNoon, kNoon.addSecs(36 * 3600)), 1);
  // One and a half days backwards is cut to -1; rounding down would give -2.
  EXPECT_EQ(UpdateSchedule::daysSince(kNoon.addSecs(36 * 3600), kNoon), -1);  // a first sight ahead of the clock
}

TEST(UpdateSchedule, DelayGrowsByASecondADayFromTheStartDayUpToSix) {
  // The delay is days - start + 1, held between 0 and 6. Day 9 with start 5 gives 5, day 400 is
  // capped at 6, day -3 with start 0 gives -2 and so 0, and start -10 on day 2 gives 13 and so 6.
  const struct {
    qint64 days, start;
    int seconds;
  } cases[] = {{0, 5, 0}, {4, 5, 0}, {5, 5, 1}, {6, 5, 2}, {9, 5, 5}, {10, 5, 6}, {400, 5, 6},
               {0, 0, 1}, {-3, 0, 0}, {2, -10, 6}};
  for (const auto& c : cases)
    EXPECT_EQ(UpdateSchedule::delaySeconds(c.days, c.start), c.seconds) << c.days << " days, start " << c.start;
}

TEST(UpdateSchedule, StoredTimeReadsBack) {
  const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
  EXPECT_EQ(UpdateSchedule::storedTime(time), "2026-03-04T05:06:07.089");
  EXPECT_EQ(UpdateSchedule::readStoredTime(UpdateSchedule::storedTime(time)), time);
  // The fraction may be missing, short or longer than milliseconds, where extra digits are cut. A
  // zone suffix is refused, as is a blank in place of the "T".
  const struct {
    const char* text;
    std::optional<QDateTime> time;
  } cases[] = {
      {"2026-03-04T05:06:07.089123", time},  // microseconds written by another clock
      {"2026-03-04T05:06:07", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))},
      {"2026-03-04T05:06:07.5", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 500))},
      {"2026-02-30T05:06:07.000", std::nullopt},
      {"2026-03-04 05:06:07.000", std::nullopt},
      {"2026-03-04T05:06:07.000Z", std::nullopt},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateSchedule::readStoredTime(QString::fromUtf8(c.text)), c.time) << c.text;
}

}  // namespace
}  // namespace zemlora

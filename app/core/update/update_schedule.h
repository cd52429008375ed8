#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

namespace zemlora {

// When the update dialog comes up and whether it can be dismissed, counted in whole days from the
// first time this installation saw a version other than its own.
struct UpdateSchedule {
  // Whole days from `firstSeen` to `now`, cut toward zero (negative when `firstSeen` lies ahead).
  static qint64 daysSince(const QDateTime& firstSeen, const QDateTime& now);
  // From `slowdownStartDay` on the dialog waits one second more each day, at most six.
  static int delaySeconds(qint64 days, qint64 slowdownStartDay);
  static bool isForced(qint64 days, qint64 forceUpdateAfterDays) { return days >= forceUpdateAfterDays; }

  static constexpr int kMaxDelaySeconds = 6;

  // Local date and time in ISO-8601 form without a zone, with milliseconds.
  static QString storedTime(const QDateTime& localTime);
  // Reads what `storedTime` writes (a finer fraction is accepted); none for anything else.
  static std::optional<QDateTime> readStoredTime(const QString& text);
};

}  // namespace zemlora

#include "core/update/update_schedule.h"

#include <algorithm>

#include <QRegularExpression>

namespace zemlora {

qint64 UpdateSchedule::daysSince(const QDateTime& firstSeen, const QDateTime& now) {
  constexpr qint64 kMsPerDay = 86'400'000;
  return firstSeen.msecsTo(now) / kMsPerDay;  // C++ division cuts toward zero
}

int UpdateSchedule::delaySeconds(qint64 days, qint64 slowdownStartDay) {
  if (days < slowdownStartDay) return 0;
  // Both come from whole-day counts bounded far below the range of qint64.
  return static_cast<int>(std::min<qint64>(days - slowdownStartDay + 1, kMaxDelaySeconds));
}

QString UpdateSchedule::storedTime(const QDateTime& localTime) {
  return localTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> UpdateSchedule::readStoredTime(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d{1,6}))?$)"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (!time.isValid()) return std::nullopt;
  // Milliseconds are what the clock gives; a finer fraction is cut.
  const QString fraction = (match.captured(2) + QStringLiteral("000")).left(3);
  return time.addMSecs(fraction.toInt());
}

}  // namespace zemlora

/*
 * Reads the two stored texts into clock times, tells whether the current times differ from them,
 * and sends new ones to the backend. Since save is static and changes no object, markStored has to
 * follow a successful save; until then hasChanged still compares with the old texts.
 */
#include "core/work/reminder_times.h"

#include <exception>

#include "core/work/work_service.h"
#include "platform/preference_store.h"

namespace zemlora {

namespace {

QString stored(const platform::PreferenceStore& preferences, const char* key) {
  return preferences.getString(QString::fromLatin1(key)).value_or(QString());
}

}  // namespace

QString ReminderTimes::Time::text() const {
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

bool ReminderTimes::bothSet(const platform::PreferenceStore& preferences) {
  return !stored(preferences, kMorningKey).isEmpty() && !stored(preferences, kEveningKey).isEmpty();
}

std::optional<ReminderTimes::Time> ReminderTimes::parse(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  // Parts after the second are ignored: "07:30:15" reads as 7:30.
  if (parts.size() < 2) return std::nullopt;
  bool hourOk = false, minuteOk = false;
  const int hour = parts[0].trimmed().toInt(&hourOk);
  const int minute = parts[1].trimmed().toInt(&minuteOk);
  if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return Time{hour, minute};
}

QStringList ReminderTimes::morningChoices() {
  return {QStringLiteral("06:30"), QStringLiteral("07:30"), QStringLiteral("08:30")};
}

QStringList ReminderTimes::eveningChoices() {
  return {QStringLiteral("18:30"), QStringLiteral("19:30"), QStringLiteral("20:30")};
}

int ReminderTimes::shownChoice(const Time& time, const QStringList& choices) {
  // indexOf gives -1 for a time that is no choice, which max turns into the first entry.
  return std::max<int>(0, static_cast<int>(choices.indexOf(time.text())));
}

void ReminderTimes::load(const platform::PreferenceStore& preferences) {
  _storedMorning = stored(preferences, kMorningKey);
  _storedEvening = stored(preferences, kEveningKey);
  // Only the parsed time falls back to a default, the stored text stays as read. With nothing
  // stored, "06:30" differs from "" and hasChanged is true, so the defaults can be saved.
  _morning = parse(_storedMorning).value_or(Time{6, 30});
  _evening = parse(_storedEvening).value_or(Time{18, 30});
}

bool ReminderTimes::hasChanged() const {
  return _morning.text() != _storedMorning || _evening.text() != _storedEvening;
}

void ReminderTimes::markStored(Time morning, Time evening) {
  _storedMorning = morning.text();
  _storedEvening = evening.text();
}

// Both references are used inside the coroutine, `preferences` even after the wait, so both
// objects must outlive it. The times are copies.
QCoro::Task<bool> ReminderTimes::save(WorkService& works, platform::PreferenceStore& preferences, Time morning,
                                      Time evening) {
  try {
    co_await works.saveNotificationSettings(morning.text(), evening.text());
  } catch (const std::exception&) {
    co_return false;  // the user is told it failed; what is stored stays
  }
  // Written only after the backend took the times, so a failed call leaves the old pair in place.
  preferences.setString(QString::fromLatin1(kMorningKey), morning.text());
  preferences.setString(QString::fromLatin1(kEveningKey), evening.text());
  co_return true;
}

}  // namespace zemlora

/*
 * Sorts the money of the records into periods and prepares the result for a chart. Each day is
 * turned into a key by periodKey, and periodStart turns that key back into the period's first day,
 * which places the period in order. The labels and titles read the same keys, so a change to a
 * key's form must be made in both functions. The totals and the scale work on the finished list of
 * periods. Nothing is kept between calls.
 */
#include "core/work/work_analytics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QRegularExpression>

#include "core/history/calculation_history_model.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

// English names whatever the system's locale.
QString monthName(int month, bool full) {
  // `month` indexes the table directly and must be 1 to 12.
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  const QString name = QString::fromLatin1(kNames[month - 1]);
  return full ? name : name.left(3);
}

// Weeks are blocks of seven days counted from the 1st, whatever the weekday: the 7th gives 1, the
// 8th gives 2, and the 29th to 31st give 5.
int weekOfMonth(const QDate& day) { return (day.day() - 1) / 7 + 1; }

// A number is written out as its JSON text, so 150 and "150" give the same fee.
QString text(const nlohmann::json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return {};
  return QString::fromStdString(value.dump());
}

// Only the text "true" counts; a JSON boolean does not.
bool isTrue(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() && it->get<std::string>() == "true";
}

// An absent key yields a shared null, so callers treat absent and null alike. The result otherwise
// points into `record` and lives no longer than it.
const nlohmann::json& field(const nlohmann::json& record, const char* key) {
  static const nlohmann::json none;
  const auto it = record.find(key);
  return it == record.end() ? none : *it;
}

}  // namespace

QStringList WorkAnalytics::Scale::axisLabels() const {
  QStringList labels;
  // Fractions are cut, not rounded: a max of 150 gives 150, 112, 75 and 37.
  for (double share : {1.0, 0.75, 0.5, 0.25}) labels << QString::number(static_cast<qint64>(std::trunc(max * share)));
  labels << QStringLiteral("0");
  return labels;
}

double WorkAnalytics::Scale::barHeight(double amount) const {
  // Written as a negation so that NaN also ends up as 0.
  if (!(amount > 0)) return 0;
  // `max` must be above 0, which scale() sees to. With a max of 150, an amount of 75 becomes 75 *
  // (180 / 150) = 90.
  return std::clamp(amount * (kChartHeight / max), 0.0, kChartHeight);
}

QString WorkAnalytics::periodKey(Mode mode, const QDate& day) {
  switch (mode) {
    case Mode::Daily:
      return day.toString(QStringLiteral("yyyy-MM-dd"));
    case Mode::Weekly:
      // The month is not padded, so as text "2025-10-W1" would sort before "2025-9-W1"; periods
      // are therefore ordered by date, not by key.
      return QStringLiteral("%1-%2-W%3").arg(day.year()).arg(day.month()).arg(weekOfMonth(day));
    case Mode::Monthly:
      return day.toString(QStringLiteral("yyyy-MM"));
    case Mode::Yearly:
      return day.toString(QStringLiteral("yyyy"));
  }
  return {};
}

QDate WorkAnalytics::periodStart(Mode mode, const QString& key) {
  switch (mode) {
    case Mode::Daily:
      return QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    case Mode::Weekly: {
      static const QRegularExpression week(QStringLiteral(R"(^(\d{4})-(\d{1,2})-W([1-5])$)"));
      const auto m = week.match(key);
      if (!m.hasMatch()) return {};
      const QDate first(m.captured(1).toInt(), m.captured(2).toInt(), 1);
      // Week 5 may not exist: in February 2025 it would start on 1 March, and the month check
      // makes such a key invalid.
      const QDate start = first.isValid() ? first.addDays(7 * (m.captured(3).toInt() - 1)) : QDate();
      return start.isValid() && start.month() == first.month() ? start : QDate();
    }
    case Mode::Monthly:
      return QDate::fromString(key + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    case Mode::Yearly:
      return QDate::fromString(key + QStringLiteral("-01-01"), QStringLiteral("yyyy-MM-dd"));
  }
  return {};
}

double WorkAnalytics::amount(const nlohmann::json& value) { return NumberText::parseOrZero(text(value)); }

std::optional<QDateTime> WorkAnalytics::parseTime(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto parsed = CalculationHistoryModel::parseIsoText(QString::fromStdString(value.get<std::string>()).trimmed());
  if (!parsed) return std::nullopt;
  // Callers take the date of the result, so the conversion decides which local calendar day the
  // money falls on.
  return parsed->toLocalTime();
}

std::vector<WorkAnalytics::Period> WorkAnalytics::buildData(const nlohmann::json& works, Mode mode,
                                                            const std::optional<Range>& range, const QDate& today) {
  std::map<QDate, Period> periods;
  // Creates the period on first use, so periods without a record do not appear in the result. The
  // map is keyed by the first day, which keeps it in calendar order.
  auto bucketOf = [&](const QDate& day) -> Bucket& {
    const QString key = periodKey(mode, day);
    const QDate first = periodStart(mode, key);
    Period& period = periods[first];
    period.key = key;
    period.first = first;
    return period.bucket;
  };
  auto inRange = [&](const QDate& day) { return !range || range->contains(day); };

  if (!works.is_array()) return {};
  for (const auto& record : works) {
    if (!record.is_object()) continue;
    const auto start = parseTime(field(record, "start_date"));
    if (!start) continue;

    // A start of 20 March seen on 9 March is booked on the 9th, and the range is checked against
    // that day.
    const QDate bookingDay = std::min(today, start->date());
    // A booking day outside the range skips only the fee. The balance below has its own day and
    // may still count, even in another period.
    if (inRange(bookingDay)) {
      Bucket& bucket = bucketOf(bookingDay);
      bucket.booking += amount(field(record, "booking_fee"));
      bucket.bookingCount += 1;
    }

    const double remaining = amount(field(record, "remaining_fee"));
    if (!(remaining > 0)) continue;
    const bool paid = isTrue(record, "is_paid");
    // Payment outranks completion: a paid record counts as paid even when it is not marked
    // completed.
    if (!paid && !isTrue(record, "is_completed")) continue;  // the balance is not due yet
    const nlohmann::json& dayField = field(record, paid ? "paid_on" : "completed_on");
    // An absent or null day falls back to the job's start, here not limited to today. A day that
    // is present but unreadable drops the balance instead.
    const auto day = dayField.is_null() ? start : parseTime(dayField);
    if (!day || !inRange(day->date())) continue;
    Bucket& bucket = bucketOf(day->date());
    if (paid) {
      bucket.paid += remaining;
      bucket.paidCount += 1;
    } else {
      bucket.udhar += remaining;
      bucket.udharCount += 1;
    }
  }

  std::vector<Period> ordered;
  ordered.reserve(periods.size());
  for (auto& [first, period] : periods) ordered.push_back(std::move(period));
  return ordered;
}

// The member pointer selects which of the bucket's sums is added up, so one loop serves them all.
double WorkAnalytics::total(const std::vector<Period>& data, double Bucket::*amount) {
  double sum = 0;
  for (const Period& period : data) sum += period.bucket.*amount;
  return sum;
}

double WorkAnalytics::totalEarning(const std::vector<Period>& data) {
  return total(data, &Bucket::booking) + total(data, &Bucket::paid);
}

WorkAnalytics::Scale WorkAnalytics::scale(const std::vector<Period>& data) {
  double max = 0;
  // Booking and paid count together as earning, while udhar stands alone: an earning of 100 + 50
  // beside an udhar of 120 gives 150.
  for (const Period& period : data) max = std::max({max, period.bucket.earning(), period.bucket.udhar});
  // Nothing above 0 (no records, or only refunds typed as negative fees) keeps the axis at 1.
  return Scale{max > 0 ? max : 1};
}

QString WorkAnalytics::formatLabel(Mode mode, const QString& key) {
  const QDate first = periodStart(mode, key);
  if (!first.isValid()) return {};
  switch (mode) {
    case Mode::Daily:
      return QString::number(first.day());
    case Mode::Weekly:
      // The first day leads back to the week number: "2025-3-W2" starts on the 8th, and (8 - 1) /
      // 7 + 1 is 2.
      return monthName(first.month(), false) + QLatin1Char(' ') + QString::number(weekOfMonth(first));
    case Mode::Monthly:
      return monthName(first.month(), false);
    case Mode::Yearly:
      return key;
  }
  return {};
}

QString WorkAnalytics::periodTitle(Mode mode, const QString& key) {
  const QDate first = periodStart(mode, key);
  if (!first.isValid()) return {};
  auto monthDay = [](const QDate& day) { return QStringLiteral("%1/%2").arg(day.month()).arg(day.day()); };
  switch (mode) {
    case Mode::Daily:
      return QStringLiteral("%1 %2 %3").arg(first.day()).arg(monthName(first.month(), true)).arg(first.year());
    case Mode::Weekly:
      return monthDay(first) + QStringLiteral(" - ") + monthDay(first.addDays(6));
    case Mode::Monthly:
      return QStringLiteral("%1 %2").arg(monthName(first.month(), true)).arg(first.year());
    case Mode::Yearly:
      return key;
  }
  return {};
}

QString WorkAnalytics::rangeText(Mode mode, const std::optional<Range>& range) {
  auto monthYear = [](const QDate& day) { return QStringLiteral("%1 %2").arg(monthName(day.month(), false)).arg(day.year()); };
  switch (mode) {
    case Mode::Daily:
    case Mode::Weekly: {
      if (!range) return QStringLiteral("Select Date Range");
      const QDate& s = range->start;
      const QDate& e = range->end;
      // Parts shared by both ends are written once: "1 - 9 Mar 2025", then "28 Feb - 9 Mar 2025",
      // and in full "30 Dec 2024 - 9 Jan 2025".
      if (s.year() == e.year() && s.month() == e.month())
        return QStringLiteral("%1 - %2 %3").arg(s.day()).arg(e.day()).arg(monthYear(e));
      if (s.year() == e.year())
        return QStringLiteral("%1 %2 - %3 %4").arg(s.day()).arg(monthName(s.month(), false)).arg(e.day()).arg(monthYear(e));
      return QStringLiteral("%1 %2 - %3 %4").arg(s.day()).arg(monthYear(s)).arg(e.day()).arg(monthYear(e));
    }
    case Mode::Monthly:
      if (!range) return QStringLiteral("Select Month Range");
      return monthYear(range->start) + QStringLiteral(" - ") + monthYear(range->end);
    case Mode::Yearly:
      if (!range) return QStringLiteral("Select Year Range");
      return QString::number(range->start.year()) + QStringLiteral(" - ") + QString::number(range->end.year());
  }
  return {};
}

QString WorkAnalytics::rupees(double amount) { return QStringLiteral("₹") + NumberText::fixed(amount, 0); }

}  // namespace zemlora

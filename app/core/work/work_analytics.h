#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zemlora {

// The money of the work book summed by period: booking fees on the day the job starts (a job that
// starts later is booked today), paid balances on the day of payment, and the unpaid balances of
// completed jobs ("Udhar") on the day of completion. Pure rules over the cached records; ranges
// compare calendar dates, so a day belongs to a range exactly when its date lies between the
// range's first and last day.
class WorkAnalytics {
public:
  enum class Mode { Daily, Weekly, Monthly, Yearly };

  // First and last day, both counted.
  struct Range {
    QDate start, end;
    bool contains(const QDate& day) const { return day >= start && day <= end; }
    bool operator==(const Range&) const = default;
  };

  struct Bucket {
    double booking = 0, paid = 0, udhar = 0;
    int bookingCount = 0, paidCount = 0, udharCount = 0;
    double earning() const { return booking + paid; }
  };

  struct Period {
    QString key;  // "2025-03-09", "2025-3-W2", "2025-03", "2025"
    QDate first;  // the period's first day, which orders the periods
    Bucket bucket;
  };

  // The left axis and the bar heights of the chart.
  struct Scale {
    static constexpr double kChartHeight = 180;
    double max = 1;
    // Top to bottom: the whole parts of max, ¾, ½ and ¼ of it, then "0".
    QStringList axisLabels() const;
    // Zero for an amount not above 0 (the bar is left out), at most the chart's height.
    double barHeight(double amount) const;
  };

  static QString periodKey(Mode mode, const QDate& day);
  // The first day of the period a key names; invalid when the key cannot be read.
  static QDate periodStart(Mode mode, const QString& key);

  // The periods of `works` in calendar order (weeks too: a September-to-October range shows the
  // September weeks first). A record without a readable "start_date" cannot be placed and is
  // passed over; without a range every day counts.
  static std::vector<Period> buildData(const nlohmann::json& works, Mode mode, const std::optional<Range>& range,
                                       const QDate& today);

  // A fee as a number: its text form read leniently, 0 when absent or not a number.
  static double amount(const nlohmann::json& value);
  // The local date-time of an ISO 8601 text (plain date, with or without a time and zone).
  static std::optional<QDateTime> parseTime(const nlohmann::json& value);

  static double total(const std::vector<Period>& data, double Bucket::*amount);
  static double totalEarning(const std::vector<Period>& data);
  static Scale scale(const std::vector<Period>& data);

  // The label under a bar: "9", "Mar 2", "Mar", "2025"; empty when the key cannot be read.
  static QString formatLabel(Mode mode, const QString& key);
  // The period in a bar's dialog title: "9 March 2025", "3/29 - 4/4", "March 2025", "2025".
  static QString periodTitle(Mode mode, const QString& key);
  static QString rangeText(Mode mode, const std::optional<Range>& range);
  // A whole number of rupees: "₹150".
  static QString rupees(double amount);
};

}  // namespace zemlora

#pragma once

#include <optional>
#include <vector>

#include "core/work/work_analytics.h"

namespace zemlora {

// What the analytics view shows of the work book: the period mode and the range of each mode (the
// daily and weekly modes share theirs, which starts as this month up to today), and the figures
// read from the records for them. Plain state: the view owns it and redraws after each change.
class AnalyticsState {
public:
  using Mode = WorkAnalytics::Mode;
  using Range = WorkAnalytics::Range;

  explicit AnalyticsState(QDate today);

  Mode mode() const { return _mode; }
  void setMode(Mode mode) { _mode = mode; }
  QDate today() const { return _today; }

  // The range of the current mode; none: every day counts.
  std::optional<Range> range() const;
  // A picked range replaces the current mode's (a reversed one is put in order).
  void setRange(Range range);
  // The days the range picker offers.
  QDate earliestPickable() const;
  QDate latestPickable() const { return _today; }
  QString rangeText() const { return WorkAnalytics::rangeText(_mode, range()); }

  std::vector<WorkAnalytics::Period> data(const nlohmann::json& works) const;
  // Booking and paid money of today as the daily mode counts it, in every mode (zero when today
  // lies outside the day range).
  double todayEarning(const nlohmann::json& works) const;

private:
  QDate _today;
  Mode _mode = Mode::Daily;
  Range _dayRange;
  std::optional<Range> _monthRange, _yearRange;
};

}  // namespace zemlora

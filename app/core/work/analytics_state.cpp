/*
 * Keeps one range for the daily and weekly modes and one each for monthly and yearly, so a mode
 * switch brings back what was picked there. The figures are computed anew from the records on each
 * call, with the day given at construction as today.
 */
#include "core/work/analytics_state.h"

namespace zemlora {

AnalyticsState::AnalyticsState(QDate today)
    : _today(today), _dayRange{QDate(today.year(), today.month(), 1), today} {}

std::optional<AnalyticsState::Range> AnalyticsState::range() const {
  switch (_mode) {
    case Mode::Daily:
    case Mode::Weekly:
      return _dayRange;
    case Mode::Monthly:
      return _monthRange;
    case Mode::Yearly:
      return _yearRange;
  }
  return std::nullopt;
}

void AnalyticsState::setRange(Range range) {
  if (!range.start.isValid() || !range.end.isValid()) return;
  // Range::contains matches no day when start lies after end, so a reversed pick would empty the
  // data.
  if (range.end < range.start) std::swap(range.start, range.end);
  switch (_mode) {
    case Mode::Daily:
    case Mode::Weekly:
      _dayRange = range;
      break;
    case Mode::Monthly:
      _monthRange = range;
      break;
    case Mode::Yearly:
      _yearRange = range;
      break;
  }
}

QDate AnalyticsState::earliestPickable() const { return _mode == Mode::Yearly ? QDate(2000, 1, 1) : QDate(2020, 1, 1); }

std::vector<WorkAnalytics::Period> AnalyticsState::data(const nlohmann::json& works) const {
  return WorkAnalytics::buildData(works, _mode, range(), _today);
}

double AnalyticsState::todayEarning(const nlohmann::json& works) const {
  // Always the daily key, so the current mode has no influence here.
  const QString key = WorkAnalytics::periodKey(Mode::Daily, _today);
  for (const auto& period : WorkAnalytics::buildData(works, Mode::Daily, _dayRange, _today))
    if (period.key == key) return period.bucket.earning();
  return 0;
}

}  // namespace zemlora

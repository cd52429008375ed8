#pragma once

#include <cstdint>

namespace zemlora::quarn {

// A point in time with millisecond precision (what the file keeps), in UTC or in local time.
class DateTime {
public:
  // ±100,000,000 days from 1970-01-01.
  static constexpr std::int64_t kMaxMsecs = 8'640'000'000'000'000LL;

  DateTime() = default;
  DateTime(std::int64_t msecsSinceEpoch, bool isUtc) : _msecs(msecsSinceEpoch), _utc(isUtc) {}
  std::int64_t msecsSinceEpoch() const { return _msecs; }
  bool isUtc() const { return _utc; }
  bool isValid() const { return _msecs >= -kMaxMsecs && _msecs <= kMaxMsecs; }
  friend bool operator==(const DateTime&, const DateTime&) = default;

private:
  std::int64_t _msecs = 0;
  bool _utc = false;
};

// A date-time read from an old zoneless record; always local time, written back as such.
class DateTimeWithoutTz : public DateTime {
public:
  DateTimeWithoutTz() = default;
  explicit DateTimeWithoutTz(std::int64_t msecsSinceEpoch) : DateTime(msecsSinceEpoch, false) {}
};

}  // namespace zemlora::quarn

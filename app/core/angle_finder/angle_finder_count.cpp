/*
 * Holds a count that changes in two ways: steps alter it at once, while typed text sets only the
 * error and the pending flag until apply takes a number over.
 */
#include "core/angle_finder/angle_finder_count.h"

namespace zemlora {

bool AngleFinderCount::stepDown() {
  if (!canStepDown()) return false;
  --_sides;
  return true;
}

bool AngleFinderCount::stepUp() {
  if (!canStepUp()) return false;
  ++_sides;
  return true;
}

std::optional<int> AngleFinderCount::wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

void AngleFinderCount::typed(const QString& text) {
  const std::optional<int> value = wholeNumber(text);
  if (!value) return;
  // The higher limit is tested first so that it gets its own message: 60 reports the limit of 50,
  // 35 reports 20, and 12 becomes pending. A 2 matches no branch and keeps the earlier state.
  if (*value > kMaxStepped) {
    _error = QString::fromUtf8(kAboveStepped);
    _pending = false;
  } else if (*value > kMaxTyped) {
    _error = QString::fromUtf8(kAboveTyped);
    _pending = false;
  } else if (*value >= kMinSides) {
    _error.clear();
    _pending = true;
  }
}

std::optional<int> AngleFinderCount::applicable(const QString& text) {
  const std::optional<int> value = wholeNumber(text);
  // Judges the current text afresh, because the pending flag may be older: after 12 is shortened
  // to 1 it is still set, yet there is nothing to take.
  if (!value || *value < kMinSides || *value > kMaxTyped) return std::nullopt;
  return value;
}

void AngleFinderCount::apply(int sides) {
  // Stored without a range check, so pass a count that applicable returned.
  _sides = sides;
  _pending = false;
}

}  // namespace zemlora

#pragma once

#include <optional>

#include <QString>

namespace zemlora {

// The angle finder's number of sides: plus and minus step it between 3 and 50; a typed count is
// checked on every edit and only a count from 3 to 20 is offered for "Apply".
class AngleFinderCount {
public:
  static constexpr int kMinSides = 3;
  static constexpr int kMaxTyped = 20;
  static constexpr int kMaxStepped = 50;
  static constexpr int kStartSides = 4;
  // Each of plus and minus takes at most one press in this time.
  static constexpr int kPressGuardMs = 500;
  // "Apply" shows its progress ring this long before the fields are rebuilt.
  static constexpr int kApplyDelayMs = 400;

  static constexpr const char* kAboveStepped = "Maximum allowed is 50";
  static constexpr const char* kAboveTyped = "Please enter ≤ 20";

  int sides() const { return _sides; }
  QString error() const { return _error; }
  // A valid new count was typed and waits for "Apply".
  bool isPending() const { return _pending; }

  bool canStepDown() const { return _sides >= kMinSides + 1; }
  bool canStepUp() const { return _sides <= kMaxStepped - 1; }
  // Both leave the error text as it is; false when the step is not allowed.
  bool stepDown();
  bool stepUp();

  // The count field's text changed. Text that is not a whole number, and numbers below 3, change nothing.
  void typed(const QString& text);
  // The count "Apply" would take from the field's text: a whole number from 3 to 20, else none.
  static std::optional<int> applicable(const QString& text);
  // "Apply" has finished: the count is taken, nothing waits any more.
  void apply(int sides);

private:
  static std::optional<int> wholeNumber(const QString& text);

  int _sides = kStartSides;
  QString _error;
  bool _pending = false;
};

}  // namespace zemlora

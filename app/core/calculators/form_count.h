#pragma once

#include <QString>

namespace zemlora {

// The count field of the count-driven calculators: how many input cards "Generate" makes.
class FormCount {
public:
  static constexpr int kMaximum = 20;

  // count 0: not a positive whole number, "Generate" does nothing. capped: the typed number was
  // above the maximum, which is used instead (and the screen says so).
  struct Reading {
    int count = 0;
    bool capped = false;
  };
  static Reading read(const QString& text);
};

}  // namespace zemlora

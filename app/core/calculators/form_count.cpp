#include "core/calculators/form_count.h"

namespace zemlora {

FormCount::Reading FormCount::read(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype start = 0;
  bool negative = false;
  if (!trimmed.isEmpty() && (trimmed[0] == QLatin1Char('+') || trimmed[0] == QLatin1Char('-'))) {
    negative = trimmed[0] == QLatin1Char('-');
    start = 1;
  }
  if (start >= trimmed.size()) return {};
  // Whole numbers only ("2.5", "1e3" and words count as 0); a long run of digits is simply large.
  qint64 value = 0;
  for (qsizetype i = start; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    if (value <= kMaximum) value = value * 10 + (c.unicode() - '0');
  }
  if (negative || value <= 0) return {};
  if (value > kMaximum) return {kMaximum, true};
  return {static_cast<int>(value), false};
}

}  // namespace zemlora

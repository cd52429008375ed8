#include "core/numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zemlora::NumberText {

namespace {

QString nonFinite(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// Adds one to the last digit of a run of decimal digits (with an optional '.'), carrying leftwards.
void incrementDigits(std::string& digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

QString fixed(double value, int decimals) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  // The exact decimal expansion of a double never needs more than 1074 fraction digits.
  char buffer[1100 + 320];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 1074);
  std::string exact(buffer, result.ptr);
  const auto point = exact.find('.');
  std::string kept = exact.substr(0, point + (decimals > 0 ? decimals + 1 : 0));
  const char next = exact[point + 1 + decimals];
  if (next >= '5') incrementDigits(kept);  // half away from zero: the first dropped digit decides

  const bool allZero = kept.find_first_not_of("0.") == std::string::npos;
  QString text = QString::fromLatin1(kept.data(), static_cast<qsizetype>(kept.size()));
  return negative && !allZero ? QLatin1Char('-') + text : text;
}

QString shortest(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

  // Shortest round-trip digits and the decimal exponent, then laid out by the exponent's size.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string sci(buffer, result.ptr);
  const auto e = sci.find('e');
  std::string digits = sci.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::stoi(sci.substr(e + 1));
  const int n = exponent + 1;  // position of the decimal point after the first n digits
  const int k = static_cast<int>(digits.size());

  std::string out;
  if (n >= -5 && n <= 21) {
    if (k <= n) {
      out = digits + std::string(n - k, '0') + ".0";
    } else if (n > 0) {
      out = digits.substr(0, n) + "." + digits.substr(n);
    } else {
      out = "0." + std::string(-n, '0') + digits;
    }
  } else {
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += "e";
    out += exponent >= 0 ? "+" : "-";
    out += std::to_string(std::abs(exponent));
  }
  if (value < 0) out.insert(out.begin(), '-');
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

bool tryParse(const QString& text, double* out) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  for (QChar c : trimmed)
    if (c.unicode() > 0x7f) return false;
  const QByteArray bytes = trimmed.toLatin1();
  const char* begin = bytes.constData();
  const char* end = begin + bytes.size();
  if (*begin == '+') {
    ++begin;
    if (begin == end || *begin == '-' || *begin == '+') return false;
  }
  // from_chars reads no "0x" prefix and no "inf"/"nan" that we would accept anyway (they are not finite).
  double value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  if (out) *out = value;
  return true;
}

double parseOrZero(const QString& text) {
  double value = 0;
  return tryParse(text, &value) ? value : 0.0;
}

}  // namespace zemlora::NumberText

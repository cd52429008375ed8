#include "core/keypad/expression_evaluator.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zemlora::ExpressionEvaluator {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over ASCII bytes. The grammar has no brackets of its own beyond sqrt's,
// whose argument is a plain number, so the recursion never goes deeper than a few frames;
// runs of signs are read in a loop.
//   sum     := product (("+" | "-") product)*
//   product := signed (("*" | "/") signed | root)*
//   signed  := ("+" | "-")* factor
//   factor  := number | root
//   root    := "sqrt(" number ")"
class Parser {
public:
  explicit Parser(std::string text) : _text(std::move(text)) {}

  std::optional<double> parse() {
    auto value = sum();
    if (!value || _pos != _text.size()) return std::nullopt;
    return value;
  }

private:
  char peek() const { return _pos < _text.size() ? _text[_pos] : '\0'; }

  std::optional<double> sum() {
    auto left = product();
    if (!left) return std::nullopt;
    double value = *left;
    while (peek() == '+' || peek() == '-') {
      const char op = _text[_pos++];
      auto right = product();
      if (!right) return std::nullopt;
      value = op == '+' ? value + *right : value - *right;
    }
    return value;
  }

  std::optional<double> product() {
    auto left = signedFactor();
    if (!left) return std::nullopt;
    double value = *left;
    for (;;) {
      if (peek() == '*' || peek() == '/') {
        const char op = _text[_pos++];
        auto right = signedFactor();
        if (!right) return std::nullopt;
        value = op == '*' ? value * *right : value / *right;
      } else if (atRoot()) {
        auto right = root();
        if (!right) return std::nullopt;
        value *= *right;
      } else {
        return value;
      }
    }
  }

  std::optional<double> signedFactor() {
    bool negative = false;
    while (peek() == '+' || peek() == '-') negative ^= _text[_pos++] == '-';
    auto value = atRoot() ? root() : number();
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
  }

  bool atRoot() const { return _text.compare(_pos, 5, "sqrt(") == 0; }

  std::optional<double> root() {
    _pos += 5;
    auto argument = number();
    if (!argument || peek() != ')') return std::nullopt;
    ++_pos;
    return std::sqrt(*argument);
  }

  // digits ["." digits] | "." digits, then an optional exponent; at least one digit overall.
  std::optional<double> number() {
    const size_t intStart = _pos;
    while (isDigit(peek())) ++_pos;
    const std::string whole = _text.substr(intStart, _pos - intStart);
    std::string fraction;
    if (peek() == '.') {
      const size_t fracStart = ++_pos;
      while (isDigit(peek())) ++_pos;
      fraction = _text.substr(fracStart, _pos - fracStart);
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    std::string exponent;
    if (peek() == 'e' || peek() == 'E') {
      size_t look = _pos + 1;
      if (look < _text.size() && (_text[look] == '+' || _text[look] == '-')) ++look;
      if (look < _text.size() && isDigit(_text[look])) {
        const size_t expStart = _pos + 1;
        _pos = look;
        while (isDigit(peek())) ++_pos;
        exponent = _text.substr(expStart, _pos - expStart);
      }
    }
    // "5." and ".5" are written out in full so every library reads them alike.
    const std::string span = (whole.empty() ? std::string("0") : whole) + "." + (fraction.empty() ? std::string("0") : fraction) +
                             (exponent.empty() ? std::string() : "e" + exponent);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(span.data(), span.data() + span.size(), value);
    // Out of range reads as the arithmetic would give it rather than as a failure.
    if (ec == std::errc::result_out_of_range) return outOfRange(span);
    if (ec != std::errc() || ptr != span.data() + span.size()) return std::nullopt;
    return value;
  }

  // A number beyond the range of a double is either too large (infinite) or too small (zero);
  // its decimal exponent tells which.
  static double outOfRange(const std::string& span) {
    const auto e = span.find_first_of("eE");
    const std::string mantissa = span.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
      const std::string digits = span.substr(e + 1);
      const char* begin = digits.data() + (digits.front() == '+' ? 1 : 0);
      std::from_chars(begin, digits.data() + digits.size(), exponent);  // huge exponents saturate below
      if (exponent == 0 && digits.size() > 18) exponent = digits.front() == '-' ? -100000 : 100000;
    }
    const auto point = mantissa.find('.');
    const long long whole = static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    long long firstNonZero = 0;
    for (char c : mantissa) {
      if (c == '.') continue;
      if (c != '0') break;
      ++firstNonZero;
    }
    return whole - firstNonZero + exponent > 0 ? HUGE_VAL : 0.0;
  }

  std::string _text;
  size_t _pos = 0;
};

}  // namespace

std::optional<double> evaluate(const QString& text) {
  if (text.isEmpty() || text.size() > kMaxLength) return std::nullopt;
  for (const QChar c : text)
    if (c.unicode() > 0x7f) return std::nullopt;
  return Parser(text.toStdString()).parse();
}

}  // namespace zemlora::ExpressionEvaluator

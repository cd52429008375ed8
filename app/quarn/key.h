#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <variant>

namespace zemlora::quarn {

// The key of a box entry: a whole number or a text. Integer keys sort before text keys;
// texts compare by UTF-16 code units. A key is only checked against the file's limits
// (0..2^32-1, at most 255 UTF-8 bytes) when it is written.
class Key {
public:
  Key() : _v(std::int64_t{0}) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Key(T i) : _v(static_cast<std::int64_t>(i)) {}  // NOLINT: keys read naturally as numbers and texts
  Key(const QString& s) : _v(s) {}  // NOLINT
  Key(const char* s) : _v(QString::fromUtf8(s)) {}  // NOLINT

  bool isInt() const { return std::holds_alternative<std::int64_t>(_v); }
  bool isString() const { return !isInt(); }
  std::int64_t toInt() const { return isInt() ? std::get<std::int64_t>(_v) : 0; }
  QString toString() const { return isInt() ? QString() : std::get<QString>(_v); }
  QString debugText() const { return isInt() ? QString::number(toInt()) : toString(); }

  // defaultKeyComparator: -1, 0 or 1.
  static int compare(const Key& a, const Key& b);

  friend bool operator==(const Key& a, const Key& b) { return compare(a, b) == 0; }
  friend bool operator<(const Key& a, const Key& b) { return compare(a, b) < 0; }

  std::size_t hash() const;

private:
  std::variant<std::int64_t, QString> _v;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const { return k.hash(); }
};

}  // namespace zemlora::quarn

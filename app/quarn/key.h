#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <variant>

namespace zemlora::quarn {

// The key of a box entry: a whole number or a text. Integer keys sort before text keys;
// texts compare by UTF-16 code units. A key is only checked against the file's limits
// (0..2^32-1, at most 255 UTF-8 bytes) when it is written.
//
// Short ASCII texts, the usual keys (ids, timestamps), are held inline: a box of many entries
// needs no heap block per key. Every text has one form, so equal keys are held alike.
class Key {
public:
  static constexpr std::size_t kMaxInline = 22;

  Key() : _v(std::int64_t{0}) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Key(T i) : _v(static_cast<std::int64_t>(i)) {}  // NOLINT: keys read naturally as numbers and texts
  Key(const QString& s);  // NOLINT
  Key(const char* s) : Key(QString::fromUtf8(s)) {}  // NOLINT
  // A text key from UTF-8 bytes known to be valid.
  static Key fromUtf8(QByteArrayView utf8);

  bool isInt() const { return std::holds_alternative<std::int64_t>(_v); }
  bool isString() const { return !isInt(); }
  std::int64_t toInt() const { return isInt() ? std::get<std::int64_t>(_v) : 0; }
  QString toString() const;
  QString debugText() const { return isInt() ? QString::number(toInt()) : toString(); }
  // A short ASCII text, held inline; its bytes are its UTF-8 as well.
  bool isInlineAscii() const { return std::holds_alternative<Ascii>(_v); }
  QByteArrayView inlineAscii() const;

  // defaultKeyComparator: -1, 0 or 1.
  static int compare(const Key& a, const Key& b);

  friend bool operator==(const Key& a, const Key& b) { return compare(a, b) == 0; }
  friend bool operator<(const Key& a, const Key& b) { return compare(a, b) < 0; }

  std::size_t hash() const;

private:
  struct Ascii {
    std::array<char, kMaxInline> bytes;
    std::uint8_t size;
  };
  std::variant<std::int64_t, QString, Ascii> _v;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const { return k.hash(); }
};

}  // namespace zemlora::quarn

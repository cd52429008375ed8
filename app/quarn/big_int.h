#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zemlora::quarn {

// An arbitrary-precision integer, kept as its normalised decimal text ("-" before the digits of a
// negative number, no leading zeros, no "-0").
class BigInt {
public:
  BigInt() : _text("0") {}
  // Leading "+" or "-", then at least one digit; anything else gives nothing.
  static std::optional<BigInt> parse(QByteArrayView text);
  static BigInt fromInt(qint64 v);
  const QByteArray& decimal() const { return _text; }
  friend bool operator==(const BigInt&, const BigInt&) = default;

private:
  QByteArray _text;
};

}  // namespace zemlora::quarn

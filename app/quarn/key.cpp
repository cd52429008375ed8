/*
 * Builds, orders and hashes keys held as an integer, an inline ASCII text or a QString. Both ways
 * of making a text key choose the form by the same test, so a given text always ends up in the
 * same form. Comparison and hashing rely on that: mixed forms are compared unit by unit, and the
 * hash may differ by form without separating equal keys.
 */
#include "quarn/key.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zemlora::quarn {

namespace {

// A negative char becomes a huge unsigned number here, so UTF-8 bytes from 0x80 up are rejected
// just like non-ASCII UTF-16 units.
template <typename Unit>
bool fitsInline(const Unit* p, std::size_t n) {
  if (n > Key::kMaxInline) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<std::uint32_t>(p[i]) >= 0x80) return false;
  return true;
}

// Code units in order, then length: the order of UTF-16 code units, whatever form each side has.
template <typename A, typename B>
int compareUnits(const A* p, std::size_t m, const B* q, std::size_t n) {
  const std::size_t common = std::min(m, n);
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<std::uint16_t>(p[i]);
    const auto y = static_cast<std::uint16_t>(q[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal the shorter text sorts first: "ab" against "abc" gives -1.
  return m < n ? -1 : (m > n ? 1 : 0);
}

int compareUtf16(const QString& s, const QString& t) {
  const auto* p = reinterpret_cast<const char16_t*>(s.constData());
  const auto* q = reinterpret_cast<const char16_t*>(t.constData());
  const auto n = static_cast<std::size_t>(std::min(s.size(), t.size()));
  std::size_t i = 0;
  // Four code units at a time while they agree (keys often share a long prefix).
  for (; i + 4 <= n; i += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    // Unequal blocks only show that a difference lies within these four units; their integer order
    // depends on byte order, so compareUnits looks again from i. Texts agreeing in 10 units stop
    // here at i = 8.
    if (x != y) break;
  }
  return compareUnits(p + i, static_cast<std::size_t>(s.size()) - i, q + i, static_cast<std::size_t>(t.size()) - i);
}

}  // namespace

Key::Key(const QString& s) : _v(std::int64_t{0}) {
  if (fitsInline(reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size()))) {
    Ascii a{};
    for (qsizetype i = 0; i < s.size(); ++i) a.bytes[static_cast<std::size_t>(i)] = static_cast<char>(s[i].unicode());
    a.size = static_cast<std::uint8_t>(s.size());
    _v = a;
  } else {
    _v = s;
  }
}

Key Key::fromUtf8(QByteArrayView utf8) {
  Key k;
  // For ASCII, bytes and UTF-16 units are equal in number, so the limit of 22 falls at the same
  // text as in the QString constructor.
  if (fitsInline(utf8.data(), static_cast<std::size_t>(utf8.size()))) {
    Ascii a{};
    std::memcpy(a.bytes.data(), utf8.data(), static_cast<std::size_t>(utf8.size()));
    a.size = static_cast<std::uint8_t>(utf8.size());
    k._v = a;
  } else {
    k._v = QString::fromUtf8(utf8);
  }
  return k;
}

QString Key::toString() const {
  if (const auto* a = std::get_if<Ascii>(&_v)) return QString::fromLatin1(a->bytes.data(), a->size);
  if (const auto* s = std::get_if<QString>(&_v)) return *s;
  return QString();
}

// An empty text key also gives an empty view; isInlineAscii() tells it from a key of another form.
QByteArrayView Key::inlineAscii() const {
  const auto* a = std::get_if<Ascii>(&_v);
  return a ? QByteArrayView(a->bytes.data(), a->size) : QByteArrayView();
}

int Key::compare(const Key& a, const Key& b) {
  const auto* x0 = std::get_if<std::int64_t>(&a._v);
  const auto* y0 = std::get_if<std::int64_t>(&b._v);
  if (x0 && y0) {
    const auto x = *x0, y = *y0;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (x0) return -1;
  if (y0) return 1;
  const auto* xa = std::get_if<Ascii>(&a._v);
  const auto* ya = std::get_if<Ascii>(&b._v);
  if (xa && ya) {
    // Inline bytes are all below 0x80, so byte order equals code unit order.
    const int c = std::memcmp(xa->bytes.data(), ya->bytes.data(), std::min(xa->size, ya->size));
    if (c != 0) return c < 0 ? -1 : 1;
    return xa->size < ya->size ? -1 : (xa->size > ya->size ? 1 : 0);
  }
  if (xa) {
    const QString& t = std::get<QString>(b._v);
    return compareUnits(xa->bytes.data(), xa->size, t.utf16(), static_cast<std::size_t>(t.size()));
  }
  if (ya) {
    const QString& s = std::get<QString>(a._v);
    return compareUnits(s.utf16(), static_cast<std::size_t>(s.size()), ya->bytes.data(), ya->size);
  }
  return compareUtf16(std::get<QString>(a._v), std::get<QString>(b._v));
}

std::size_t Key::hash() const {
  if (isInt()) return std::hash<std::int64_t>{}(toInt());
  if (const auto* a = std::get_if<Ascii>(&_v)) return qHash(QByteArrayView(a->bytes.data(), a->size)) ^ 0x51ed27ULL;
  return qHash(std::get<QString>(_v)) ^ 0x9e3779b97f4a7c15ULL;
}

}  // namespace zemlora::quarn

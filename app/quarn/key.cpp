#include "quarn/key.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zemlora::quarn {

int Key::compare(const Key& a, const Key& b) {
  const auto* x0 = std::get_if<std::int64_t>(&a._v);
  const auto* y0 = std::get_if<std::int64_t>(&b._v);
  if (x0 && y0) {
    const auto x = *x0, y = *y0;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (x0) return -1;
  if (y0) return 1;
  const QString& s = *std::get_if<QString>(&a._v);
  const QString& t = *std::get_if<QString>(&b._v);
  const auto* p = reinterpret_cast<const char16_t*>(s.constData());
  const auto* q = reinterpret_cast<const char16_t*>(t.constData());
  const auto n = static_cast<std::size_t>(std::min(s.size(), t.size()));
  std::size_t i = 0;
  // Four code units at a time while they agree (keys often share a long prefix).
  for (; i + 4 <= n; i += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) break;
  }
  for (; i < n; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return s.size() < t.size() ? -1 : (s.size() > t.size() ? 1 : 0);
}

std::size_t Key::hash() const {
  if (isInt()) return std::hash<std::int64_t>{}(toInt());
  return qHash(std::get<QString>(_v)) ^ 0x9e3779b97f4a7c15ULL;
}

}  // namespace zemlora::quarn

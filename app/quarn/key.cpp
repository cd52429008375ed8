#include "quarn/key.h"

#include <QHash>

#include <algorithm>

namespace zemlora::quarn {

int Key::compare(const Key& a, const Key& b) {
  if (a.isInt() && b.isInt()) {
    const auto x = a.toInt(), y = b.toInt();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.isInt()) return -1;
  if (b.isInt()) return 1;
  const auto& s = std::get<QString>(a._v);
  const auto& t = std::get<QString>(b._v);
  const auto* p = reinterpret_cast<const char16_t*>(s.constData());
  const auto* q = reinterpret_cast<const char16_t*>(t.constData());
  const auto n = std::min(s.size(), t.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return s.size() < t.size() ? -1 : (s.size() > t.size() ? 1 : 0);
}

std::size_t Key::hash() const {
  if (isInt()) return std::hash<std::int64_t>{}(toInt());
  return qHash(std::get<QString>(_v)) ^ 0x9e3779b97f4a7c15ULL;
}

}  // namespace zemlora::quarn

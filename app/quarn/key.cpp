#include "quarn/key.h"

#include <QHash>

#include <algorithm>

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
  // Case-sensitive comparison is by UTF-16 code units.
  const int c = QStringView(*std::get_if<QString>(&a._v)).compare(QStringView(*std::get_if<QString>(&b._v)));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::size_t Key::hash() const {
  if (isInt()) return std::hash<std::int64_t>{}(toInt());
  return qHash(std::get<QString>(_v)) ^ 0x9e3779b97f4a7c15ULL;
}

}  // namespace zemlora::quarn

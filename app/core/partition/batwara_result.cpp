#include "core/partition/batwara_result.h"

#include <QList>

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

bool readList(const Json& object, const char* key, std::vector<Json>* out, QString* error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) {
    if (error) *error = QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key));
    return false;
  }
  out->assign(it->begin(), it->end());
  return true;
}

}  // namespace

std::optional<BatwaraResult> BatwaraResult::fromJson(const Json& object, QString* error) {
  if (!object.is_object()) {
    if (error) *error = QStringLiteral("the partition result is not an object");
    return std::nullopt;
  }
  const auto total = object.find("total_area");
  if (total == object.end() || !total->is_number()) {
    if (error) *error = QStringLiteral("\"total_area\" is not a number");
    return std::nullopt;
  }
  BatwaraResult result;
  result.totalArea = total->get<double>();
  if (!readList(object, "plots", &result.plots, error)) return std::nullopt;
  if (!readList(object, "main_sides", &result.mainSides, error)) return std::nullopt;
  if (!readList(object, "internal_lines", &result.internalLines, error)) return std::nullopt;
  return result;
}

QString BatwaraResult::cornerLabel(int index) {
  if (index < 0) return {};
  const QChar letter = QLatin1Char(static_cast<char>('a' + index % 26));
  const int round = index / 26;
  return round == 0 ? QString(letter) : letter + QString::number(round);
}

bool BatwaraResult::readPoint(const Json& value, QPointF* out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  *out = QPointF(value[0].get<double>(), value[1].get<double>());
  return true;
}

bool BatwaraResult::readPoints(const Json& item, const char* key, QList<QPointF>* out) {
  out->clear();
  if (!item.is_object()) return false;
  const auto it = item.find(key);
  if (it == item.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  out->reserve(static_cast<qsizetype>(it->size()));
  for (const Json& value : *it) {
    QPointF point;
    if (!readPoint(value, &point)) return false;
    out->append(point);
  }
  return true;
}

}  // namespace zemlora

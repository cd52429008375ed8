#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// One named unit-size table of a state: square feet per unit key, in document order.
struct UnitSizeModel {
  QString key;
  QString label;
  std::vector<std::pair<QString, double>> units;

  std::optional<double> sizeOf(const QString& unitKey) const;

  static UnitSizeModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace zemlora

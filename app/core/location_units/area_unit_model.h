#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// One local area unit of a state (Bigha, Kattha, Dhur…). `fixedSqft` is the square feet in one
// unit when the unit has a size of its own; the chosen unit-size table of the state can override it.
struct AreaUnitModel {
  QString key;
  QString name;
  std::optional<double> fixedSqft;
  bool isCustom = false;  // made by the user, never in the document

  // Fails with LocationUnitsError on a missing or mistyped field, or a size that is not > 0.
  static AreaUnitModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

// Units are shared between the state's list and the user's selection, which compares them by
// identity, as the same unit object.
using AreaUnitPtr = std::shared_ptr<const AreaUnitModel>;

}  // namespace zemlora

#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// One length unit, shared by every country and state: `toFeet` feet in one unit.
struct MeasuringUnitModel {
  QString key;
  QString name;
  double toFeet = 1;
  bool isCustom = false;  // made by the user, never in the document

  static MeasuringUnitModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  bool operator==(const MeasuringUnitModel&) const = default;
};

}  // namespace zemlora

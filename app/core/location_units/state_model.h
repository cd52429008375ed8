#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/unit_size_model.h"

namespace zemlora {

// One state of a country: its local area units and the unit-size tables it offers.
struct StateModel {
  QString key;
  QString name;
  bool isActive = true;
  std::vector<UnitSizeModel> unitSizes;
  std::vector<AreaUnitPtr> units;  // the unit provider adds the user's custom units here

  const UnitSizeModel* unitSize(const QString& sizeKey) const;

  static StateModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace zemlora

/*
 * Carries one country and the states it owns by value, and declares its conversion from and to
 * JSON.
 */
#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/location_units/state_model.h"

namespace zemlora {

struct CountryModel {
  QString key;
  QString name;
  bool isActive = true;
  std::vector<StateModel> states;

  static CountryModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace zemlora

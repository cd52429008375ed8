#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/location_units/country_model.h"
#include "core/location_units/measuring_unit_model.h"

namespace zemlora {

// The whole land-unit tables document: countries with their states and area units, and the length
// units shared by all of them.
struct LocationUnitsRoot {
  std::vector<CountryModel> countries;
  std::vector<MeasuringUnitModel> measuringUnits;  // the unit provider appends custom units here
  QString version;
  QString baseUnitKey;

  // Reads the document; a missing or mistyped required field, or a size that is not a positive
  // finite number, fails with LocationUnitsError and nothing partial is returned.
  static LocationUnitsRoot fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  // Tables the unit provider can start from: an active country, every active country with an
  // active state, and at least one length unit. Fails with LocationUnitsError otherwise.
  void checkUsable() const;
};

}  // namespace zemlora

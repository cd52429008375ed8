#pragma once

#include <optional>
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

  // Reads the document; a missing or mistyped required field, or a size outside the range that
  // conversions can use, fails with LocationUnitsError and nothing partial is returned.
  static LocationUnitsRoot fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  // Tables the unit provider can start from: an active country with an active state, and at least
  // one length unit. Fails with LocationUnitsError otherwise. (An active country whose states are
  // all inactive, as a publisher adding a country may leave it, is simply not chosen.)
  void checkUsable() const;
  // The first active country that has an active state, preferring the one with `storedKey`.
  CountryModel* usableCountry(const std::optional<QString>& storedKey);
};

}  // namespace zemlora

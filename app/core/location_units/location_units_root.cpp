/*
 * Turns the land-unit document into records and back, and finds the country to start with.
 * fromJson checks the form of the data; whether it offers anything to choose is left to
 * checkUsable. That check and usableCountry share one test of a country, so tables that pass it
 * yield a country for any stored key.
 */
#include "core/location_units/location_units_root.h"

#include <algorithm>

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

LocationUnitsRoot LocationUnitsRoot::fromJson(const Json& json) {
  requireObject(json, "land-unit tables");
  // A missing or null list gives a null pointer here and leaves the record's list empty;
  // checkUsable is what rejects such tables.
  const Json* countries = optionalArray(json, "countries", "land-unit tables");
  const Json* measuring = optionalArray(json, "measuring_units", "land-unit tables");
  LocationUnitsRoot root;
  root.version = requiredText(json, "version", "land-unit tables");
  const auto base = json.find("base_unit");
  if (base == json.end() || !base->is_object())
    throw LocationUnitsError("land-unit tables: \"base_unit\" must be an object");
  root.baseUnitKey = requiredText(*base, "key", "base_unit");
  if (countries)
    for (const Json& item : *countries) root.countries.push_back(CountryModel::fromJson(item));
  if (measuring)
    for (const Json& item : *measuring) root.measuringUnits.push_back(MeasuringUnitModel::fromJson(item));
  return root;
}

Json LocationUnitsRoot::toJson() const {
  Json json = Json::object();
  json["version"] = version.toStdString();
  json["base_unit"] = Json{{"key", baseUnitKey.toStdString()}};
  Json countries_ = Json::array();
  for (const CountryModel& country : countries) countries_.push_back(country.toJson());
  json["countries"] = std::move(countries_);
  Json measuring = Json::array();
  // Custom units sit in the same list as the document's own, so they are filtered out here.
  for (const MeasuringUnitModel& unit : measuringUnits)
    if (!unit.isCustom) measuring.push_back(unit.toJson());
  json["measuring_units"] = std::move(measuring);
  return json;
}

namespace {

// An active country with an empty state list fails too, as any_of is false for an empty range.
bool offersAState(const CountryModel& country) {
  return country.isActive &&
         std::any_of(country.states.begin(), country.states.end(), [](const StateModel& state) { return state.isActive; });
}

}  // namespace

void LocationUnitsRoot::checkUsable() const {
  if (std::none_of(countries.begin(), countries.end(), offersAState))
    throw LocationUnitsError("The land-unit tables have no active country with an active state.");
  if (measuringUnits.empty()) throw LocationUnitsError("The land-unit tables have no length unit.");
}

// The second pass serves an absent key, an unknown one and a stored country that no longer
// qualifies. The pointer leads into countries, so it is invalid once that vector reallocates.
CountryModel* LocationUnitsRoot::usableCountry(const std::optional<QString>& storedKey) {
  for (CountryModel& country : countries)
    if (country.key == storedKey && offersAState(country)) return &country;
  for (CountryModel& country : countries)
    if (offersAState(country)) return &country;
  return nullptr;
}

}  // namespace zemlora

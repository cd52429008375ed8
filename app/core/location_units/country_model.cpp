/*
 * Converts a country between JSON and the model, handing each nested state to StateModel.
 */
#include "core/location_units/country_model.h"

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

CountryModel CountryModel::fromJson(const Json& json) {
  requireObject(json, "country");
  CountryModel country;
  country.key = requiredText(json, "key", "country");
  country.name = requiredText(json, "name", "country");
  country.isActive = optionalFlag(json, "isActive", "country");
  // Without an array to read, the list stays empty; otherwise states keep their document order.
  if (const Json* states = optionalArray(json, "states", "country"))
    for (const Json& item : *states) country.states.push_back(StateModel::fromJson(item));
  return country;
}

Json CountryModel::toJson() const {
  Json json = Json::object();
  json["key"] = key.toStdString();
  json["name"] = name.toStdString();
  json["isActive"] = isActive;
  // The trailing underscore keeps this local from hiding the states member the loop reads. A
  // country without states still writes an empty array.
  Json states_ = Json::array();
  for (const StateModel& state : states) states_.push_back(state.toJson());
  json["states"] = std::move(states_);
  return json;
}

}  // namespace zemlora

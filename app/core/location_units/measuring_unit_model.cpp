/*
 * Reads and writes one length unit; the key is read before the size so that a bad size can be
 * reported with the unit's key. isCustom is not written, so a unit read back has it false.
 */
#include "core/location_units/measuring_unit_model.h"

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

MeasuringUnitModel MeasuringUnitModel::fromJson(const Json& json) {
  requireObject(json, "length unit");
  MeasuringUnitModel unit;
  unit.key = requiredText(json, "key", "length unit");
  unit.name = requiredText(json, "name", "length unit");
  const auto toFeet = json.find("to_feet");
  if (toFeet == json.end()) throw LocationUnitsError("length unit " + unit.key.toStdString() + ": \"to_feet\" is missing");
  unit.toFeet = positiveNumber(*toFeet, "to_feet of length unit " + unit.key.toStdString());
  return unit;
}

Json MeasuringUnitModel::toJson() const {
  Json json = Json::object();
  json["key"] = key.toStdString();
  json["name"] = name.toStdString();
  json["to_feet"] = toFeet;
  return json;
}

}  // namespace zemlora

/*
 * Reads an area unit from JSON, checking its fields, and writes it back.
 */
#include "core/location_units/area_unit_model.h"

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

AreaUnitModel AreaUnitModel::fromJson(const Json& json) {
  requireObject(json, "area unit");
  AreaUnitModel unit;
  unit.key = requiredText(json, "key", "area unit");
  unit.name = requiredText(json, "name", "area unit");
  const auto fixed = json.find("fixedSqft");
  // An absent or null size leaves fixedSqft empty, and toJson() then omits the field.
  if (fixed != json.end() && !fixed->is_null())
    unit.fixedSqft = positiveNumber(*fixed, "fixedSqft of area unit " + unit.key.toStdString());
  // "isActive" is checked but not kept: every unit of a state is offered.
  optionalFlag(json, "isActive", "area unit");
  return unit;
}

// isCustom is not written, so a unit read back through fromJson() has it false.
Json AreaUnitModel::toJson() const {
  Json json = Json::object();
  json["key"] = key.toStdString();
  json["name"] = name.toStdString();
  if (fixedSqft) json["fixedSqft"] = *fixedSqft;
  return json;
}

}  // namespace zemlora

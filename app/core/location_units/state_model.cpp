/*
 * Reads and writes one state with its size tables and area units, and looks up a table by key.
 * Both directions hand each table and unit to its own model, and an error in one of them ends the
 * whole read.
 */
#include "core/location_units/state_model.h"

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

// With duplicate keys the first table wins. The pointer leads into unitSizes and must not be kept
// across changes to that vector.
const UnitSizeModel* StateModel::unitSize(const QString& sizeKey) const {
  for (const UnitSizeModel& table : unitSizes)
    if (table.key == sizeKey) return &table;
  return nullptr;
}

StateModel StateModel::fromJson(const Json& json) {
  requireObject(json, "state");
  StateModel state;
  state.key = requiredText(json, "key", "state");
  state.name = requiredText(json, "name", "state");
  state.isActive = optionalFlag(json, "isActive", "state");
  if (const Json* sizes = optionalArray(json, "unit_sizes", "state"))
    for (const Json& item : *sizes) state.unitSizes.push_back(UnitSizeModel::fromJson(item));
  const auto units = json.find("units");
  // Unlike unit_sizes, this list must be present, though it may be empty.
  if (units == json.end() || !units->is_array())
    throw LocationUnitsError("state " + state.key.toStdString() + ": \"units\" must be a list");
  // Units are shared as const objects, so an edit has to put a new object in the list.
  for (const Json& item : *units) state.units.push_back(std::make_shared<const AreaUnitModel>(AreaUnitModel::fromJson(item)));
  return state;
}

Json StateModel::toJson() const {
  Json json = Json::object();
  json["key"] = key.toStdString();
  json["name"] = name.toStdString();
  json["isActive"] = isActive;
  Json sizes = Json::array();
  for (const UnitSizeModel& table : unitSizes) sizes.push_back(table.toJson());
  json["unit_sizes"] = std::move(sizes);
  Json list = Json::array();
  for (const AreaUnitPtr& unit : units)
    if (!unit->isCustom) list.push_back(unit->toJson());
  json["units"] = std::move(list);
  return json;
}

}  // namespace zemlora

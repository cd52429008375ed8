/*
 * Reads a unit-size table from JSON, looks sizes up in it and writes it back. The sizes stay in a
 * vector of pairs rather than a map, so the document's order survives reading and writing.
 */
#include "core/location_units/unit_size_model.h"

#include "core/location_units/json_fields.h"

namespace zemlora {

using namespace json_fields;

std::optional<double> UnitSizeModel::sizeOf(const QString& unitKey) const {
  for (const auto& [key, size] : units)
    if (key == unitKey) return size;
  return std::nullopt;
}

UnitSizeModel UnitSizeModel::fromJson(const Json& json) {
  requireObject(json, "unit-size table");
  UnitSizeModel table;
  const auto units = json.find("units");
  if (units == json.end() || !units->is_object())
    throw LocationUnitsError("unit-size table: \"units\" must be an object");
  for (const auto& item : units->items())
    table.units.emplace_back(QString::fromStdString(item.key()),
                             positiveNumber(item.value(), "size of " + item.key() + " in a unit-size table"));
  table.key = requiredText(json, "key", "unit-size table");
  table.label = requiredText(json, "label", "unit-size table");
  return table;
}

Json UnitSizeModel::toJson() const {
  Json sizes = Json::object();
  // An ordered object keeps keys in the order they are first assigned; a key met twice would keep
  // its first place and take the later size.
  for (const auto& [key, size] : units) sizes[key.toStdString()] = size;
  Json json = Json::object();
  json["key"] = key.toStdString();
  json["label"] = label.toStdString();
  json["units"] = std::move(sizes);
  return json;
}

}  // namespace zemlora

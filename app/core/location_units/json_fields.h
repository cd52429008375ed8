#pragma once

#include <cmath>
#include <optional>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/location_units/location_units_error.h"

// Field readers shared by the land-unit records: each names the record and key in its error.
namespace zemlora::json_fields {

using Json = nlohmann::ordered_json;

inline void requireObject(const Json& json, const char* record) {
  if (!json.is_object()) throw LocationUnitsError(std::string(record) + " must be a JSON object");
}

inline QString requiredText(const Json& json, const char* key, const char* record) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string())
    throw LocationUnitsError(std::string(record) + ": \"" + key + "\" must be text");
  return QString::fromStdString(it->get<std::string>());
}

// Sizes and factors must be usable as divisors.
// Sizes (square feet in one area unit, feet in one length unit) far beyond any real unit: a square
// millimetre is about 1e-5 square feet, a square mile about 3e7. Outside these bounds products and
// quotients of sizes and typed values would overflow or lose every digit (1e308, 5e-324).
inline constexpr double kMinUnitSize = 1e-12;
inline constexpr double kMaxUnitSize = 1e12;

inline double positiveNumber(const Json& value, const std::string& what) {
  if (!value.is_number()) throw LocationUnitsError(what + " must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number) || number <= 0) throw LocationUnitsError(what + " must be greater than 0");
  if (number < kMinUnitSize || number > kMaxUnitSize) throw LocationUnitsError(what + " is out of range");
  return number;
}

inline bool optionalFlag(const Json& json, const char* key, const char* record) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return true;
  if (!it->is_boolean()) throw LocationUnitsError(std::string(record) + ": \"" + key + "\" must be true or false");
  return it->get<bool>();
}

// A list that may be missing or null (then empty); anything else but an array fails.
inline const Json* optionalArray(const Json& json, const char* key, const char* record) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return nullptr;
  if (!it->is_array()) throw LocationUnitsError(std::string(record) + ": \"" + key + "\" must be a list");
  return &*it;
}

}  // namespace zemlora::json_fields

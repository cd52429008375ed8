#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// A number of a stored record as it was written: its value, and whether it was written as an
// integer (40) or a real (40.0), which the history shows as stored and writes back unchanged.
class StoredNumber {
public:
  StoredNumber() = default;  // the real 0.0
  explicit StoredNumber(double value) : _json(value) {}

  // nullopt unless `json` is a number.
  static std::optional<StoredNumber> fromJson(const nlohmann::ordered_json& json);
  const nlohmann::ordered_json& toJson() const { return _json; }

  double value() const { return _json.get<double>(); }
  // An integer without a point, a real as its shortest text with at least one decimal.
  QString text() const;

private:
  nlohmann::ordered_json _json = 0.0;
};

}  // namespace zemlora

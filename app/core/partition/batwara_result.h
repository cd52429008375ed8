#pragma once

#include <optional>
#include <vector>

#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// A stored partition result, only ever read. The list items stay the JSON values as stored;
// readers check what they use.
struct BatwaraResult {
  double totalArea = 0;  // square feet
  std::vector<nlohmann::ordered_json> plots;
  std::vector<nlohmann::ordered_json> mainSides;
  std::vector<nlohmann::ordered_json> internalLines;

  // "total_area" must be a number; "plots", "main_sides" and "internal_lines" must each be an
  // array, missing or null giving an empty list. Does not look inside the items.
  static std::optional<BatwaraResult> fromJson(const nlohmann::ordered_json& object, QString* error = nullptr);

  // The letter of boundary corner `index`: "a" … "z", then "a1" … "z1", "a2" …
  static QString cornerLabel(int index);

  // A stored point: an array of two numbers [x, y].
  static bool readPoint(const nlohmann::ordered_json& value, QPointF* out);
  // The points under `key` of an item; missing or null gives none. False when the value is
  // present but is not a list of points.
  static bool readPoints(const nlohmann::ordered_json& item, const char* key, QList<QPointF>* out);
};

}  // namespace zemlora

#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

#include "core/partition/stored_number.h"

namespace zemlora {

// A stored partition result (world feet, y up). Every key of an item may be missing; a present
// key holds a value of its kind, or the record does not read. Readers check that what they show
// is there.
struct BatwaraResult {
  struct Plot {
    std::optional<QList<QPointF>> polygon;  // "polygon": [[x, y], …]
    std::optional<QString> name;            // "name"
    std::optional<StoredNumber> area;       // "area", square feet
  };
  // One side of the outer boundary; every side after the first begins where the one before ends.
  struct Side {
    std::optional<QList<QPointF>> points;              // "points"
    std::optional<std::vector<StoredNumber>> segments;  // "segments", feet
  };
  struct InternalLine {
    std::optional<QList<QPointF>> line;    // "line": its first two points are the ends
    std::optional<QString> name;           // "name"
    std::optional<StoredNumber> length;    // "length", feet
  };

  StoredNumber totalArea;  // "total_area", square feet
  std::vector<Plot> plots;                  // "plots"
  std::vector<Side> mainSides;              // "main_sides"
  std::vector<InternalLine> internalLines;  // "internal_lines"

  // "total_area" must be a number; "plots", "main_sides" and "internal_lines" are lists of
  // objects, missing or null giving an empty list. In an item a missing or null key is absent;
  // a present one must be of its kind: points are [x, y] pairs of numbers, names texts, areas,
  // lengths and segments numbers.
  static std::optional<BatwaraResult> fromJson(const nlohmann::ordered_json& object, QString* error = nullptr);
  // The stored form: the four keys in this order, an item's present keys in the order above;
  // numbers as they were read, points as reals.
  nlohmann::ordered_json toJson() const;

  // The letter of boundary corner `index`: "a" … "z", then "a1" … "z1", "a2" …
  static QString cornerLabel(int index);
};

}  // namespace zemlora

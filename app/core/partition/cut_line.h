#pragma once

#include <optional>

#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// One cut of a partition: a straight segment in world feet (y up). Mutable: the canvas moves its
// ends in place while the user drags, so every stored copy (undo steps, lines loaded from a
// project) is made with clone().
struct CutLine {
  QPointF p1;
  QPointF p2;
  bool locked = false;  // cannot be dragged or nudged

  CutLine clone() const { return *this; }

  // {"p1": {"x", "y"}, "p2": {"x", "y"}, "locked"}: coordinates as reals (12.0), "locked" always.
  nlohmann::ordered_json toJson() const;
  // Coordinates must be finite numbers; "locked" missing or null is false, otherwise true or false.
  static std::optional<CutLine> fromJson(const nlohmann::ordered_json& json, QString* error = nullptr);
};

}  // namespace zemlora

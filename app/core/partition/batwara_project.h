#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "core/geometry/plane.h"
#include "core/partition/cut_line.h"

namespace zemlora {

// A saved partition: one boundary (feet, y up) with the cut lines that divide it, a name and the
// editor's view settings. Mutable: the editor and the project list change it in place and may
// share one record.
struct BatwaraProject {
  QString id;  // creation time in milliseconds, decimal digits; names the file, never changes
  QString name;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;  // stamped by every save
  geometry::Polygon polygon;
  QList<CutLine> cutLines;
  double zoom = 1.0;
  bool panEnabled = false;
  bool pinned = false;

  // A new, unsaved project on `polygon` made at `nowMs`: named "Untitled<id>", no lines.
  static BatwaraProject create(const geometry::Polygon& polygon, qint64 nowMs);

  // An id may become part of a file path only when it is 1 to 19 decimal digits (a time in
  // milliseconds); anything else, "../x" or "1/2" among them, is refused.
  static bool isValidId(const QString& id);

  // The nine keys in their stored order. Reals always carry a fraction or an exponent.
  nlohmann::ordered_json toJson() const;
  // The compact UTF-8 text of toJson(), reals in their shortest form (12.0, 1.5e-7), so a file
  // that was read writes back byte for byte. nullopt (and `error`) when a number is not finite,
  // which JSON cannot hold.
  std::optional<QByteArray> encode(QString* error = nullptr) const;

  // The stored reading rules: "id" and "name" texts, "createdAt" and "updatedAt" whole numbers,
  // every coordinate a finite real (an integer fails), "zoom" any finite number (1.0 when missing
  // or null), "panEnabled", "pinned" and "locked" true or false (false when missing or null);
  // other keys are ignored.
  static std::optional<BatwaraProject> fromJson(const nlohmann::ordered_json& json, QString* error = nullptr);
  // Bytes of a file: bounded JSON parse, then fromJson.
  static std::optional<BatwaraProject> decode(const QByteArray& bytes, QString* error = nullptr);
};

}  // namespace zemlora

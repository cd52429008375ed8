#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

#include "core/geometry/plane.h"

namespace zemlora {

class MapMeasureState;
class PlanFit;

// One layer of a saved map project, kept as one JSON text in the preference list
// "saved_map_projects"; the layers of one project share `rootId`. Every point and the scale are in
// plan-image pixels (not canvas pixels), so the layer lines up with its plan in any window.
struct SavedMapProject {
  QString projectName;
  QString originalFilePath;
  std::optional<QString> cachedImagePath;
  geometry::Polygon points;  // the working points
  std::optional<double> scaleFactor;  // feet per plan-image pixel
  std::optional<QPointF> scalePointA;
  std::optional<QPointF> scalePointB;
  std::optional<double> realScaleDistanceFeet;
  bool isClosed = false;
  bool pinned = false;
  qint64 updatedAt = 0;  // milliseconds since 1970-01-01 UTC
  std::optional<QString> scaleUnitKey;
  std::optional<QString> sideUnitKey;
  std::optional<QString> areaUnitKey;
  QList<geometry::Polygon> allPlots;
  QString rootId;

  // The 16 keys in their stored order; a point is {"dx": x, "dy": y}, an absent value null.
  nlohmann::ordered_json toJson() const;
  QString toText() const;

  // Reads with the stored defaults: a key that is missing, null or of another type reads as
  // missing ("Unnamed"; "imagePath" for the plan file; `nowMs` for the time; the name as root id).
  // A number that is not finite, and a point list or plot holding a point that is not two finite
  // numbers, read as missing too, so nothing unmeasurable reaches the canvas.
  static SavedMapProject fromJson(const nlohmann::ordered_json& json, qint64 nowMs);
  // nullopt when the text is not a JSON object.
  static std::optional<SavedMapProject> fromText(const QString& text, qint64 nowMs);

  // The measuring state's points, plots and scale taken from the canvas into image pixels, and back.
  void captureFrom(const MapMeasureState& state, const PlanFit& fit);
  // Loads this layer's plots (or, when it has none, its working points) and scale onto the canvas;
  // the history is emptied.
  void restoreInto(MapMeasureState& state, const PlanFit& fit) const;
};

}  // namespace zemlora

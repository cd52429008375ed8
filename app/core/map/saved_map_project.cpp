/*
 * Carries a measured map layer between the live measuring state, a project record and JSON text.
 * Saving runs captureFrom, then toText; loading runs fromText, then restoreInto. The record holds
 * its points in image pixels, and PlanFit translates them from and to the canvas in both
 * directions. Reading is tolerant field by field: a missing, null or mistyped value becomes a
 * default, and only text that yields no JSON object gives no project at all.
 */
#include "core/map/saved_map_project.h"

#include <cmath>
#include <limits>

#include "core/map/map_measure_state.h"
#include "core/map/plan_fit.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

// The casts fix the stored type, since Qt can be configured with a qreal that is not double.
Json pointJson(const QPointF& p) {
  Json json = Json::object();
  json["dx"] = static_cast<double>(p.x());
  json["dy"] = static_cast<double>(p.y());
  return json;
}

// Absent values are written as null instead of being left out; field() treats null like a missing
// key, so they come back as absent.
Json optionalPoint(const std::optional<QPointF>& p) { return p ? pointJson(*p) : Json(nullptr); }
Json optionalReal(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
Json optionalText(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }

Json pointsJson(const geometry::Polygon& points) {
  Json list = Json::array();
  for (const QPointF& p : points) list.push_back(pointJson(p));
  return list;
}

// The pointer leads into `json` and is valid only while that object lives unchanged.
const Json* field(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

std::optional<QString> readText(const Json& json, const char* key) {
  const Json* value = field(json, key);
  if (!value || !value->is_string()) return std::nullopt;
  return QString::fromStdString(value->get_ref<const std::string&>());
}

// Integers are accepted as well, so a stored 5 reads as 5.0.
std::optional<double> readReal(const Json& json, const char* key) {
  const Json* value = field(json, key);
  if (!value || !value->is_number()) return std::nullopt;
  const double v = value->get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool readFlag(const Json& json, const char* key) {
  const Json* value = field(json, key);
  return value && value->is_boolean() && value->get<bool>();
}

std::optional<QPointF> readPoint(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto coordinate = [&](const char* key) -> std::optional<double> { return readReal(json, key); };
  const std::optional<double> x = coordinate("dx");
  const std::optional<double> y = coordinate("dy");
  if (!x || !y) return std::nullopt;
  return QPointF(*x, *y);
}

// A list with one unreadable point is dropped whole: a plot missing a corner would be another plot.
std::optional<geometry::Polygon> readPoints(const Json& json) {
  // An empty array is a valid, empty list; only a value that is no array, or a bad point, gives
  // nullopt.
  if (!json.is_array()) return std::nullopt;
  geometry::Polygon points;
  points.reserve(static_cast<qsizetype>(json.size()));
  for (const Json& item : json) {
    const std::optional<QPointF> p = readPoint(item);
    if (!p) return std::nullopt;
    points.append(*p);
  }
  return points;
}

}  // namespace

Json SavedMapProject::toJson() const {
  Json json = Json::object();
  json["projectName"] = projectName.toStdString();
  json["originalFilePath"] = originalFilePath.toStdString();
  json["cachedImagePath"] = optionalText(cachedImagePath);
  json["points"] = pointsJson(points);
  json["scaleFactor"] = optionalReal(scaleFactor);
  json["scalePointA"] = optionalPoint(scalePointA);
  json["scalePointB"] = optionalPoint(scalePointB);
  json["realScaleDistanceFeet"] = optionalReal(realScaleDistanceFeet);
  json["isClosed"] = isClosed;
  json["pinned"] = pinned;
  json["updatedAt"] = static_cast<std::int64_t>(updatedAt);
  json["scaleUnitKey"] = optionalText(scaleUnitKey);
  json["sideUnitKey"] = optionalText(sideUnitKey);
  json["areaUnitKey"] = optionalText(areaUnitKey);
  Json plots = Json::array();
  for (const geometry::Polygon& plot : allPlots) plots.push_back(pointsJson(plot));
  json["allPlots"] = std::move(plots);
  json["rootId"] = rootId.toStdString();
  return json;
}

// The output is one line, and the replace handler keeps dump() from throwing on invalid UTF-8.
QString SavedMapProject::toText() const {
  // A name typed by the user may hold a lone surrogate; it is written as U+FFFD.
  return QString::fromStdString(toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

SavedMapProject SavedMapProject::fromJson(const Json& json, qint64 nowMs) {
  SavedMapProject p;
  // Set first, so that `nowMs` stands whenever no usable "updatedAt" is found below.
  p.updatedAt = nowMs;
  if (!json.is_object()) {
    p.projectName = QStringLiteral("Unnamed");
    p.rootId = p.projectName;
    return p;
  }
  p.projectName = readText(json, "projectName").value_or(QStringLiteral("Unnamed"));
  // "imagePath" counts only when "originalFilePath" is missing or not a text; an empty
  // "originalFilePath" is kept as it is.
  p.originalFilePath = readText(json, "originalFilePath").value_or(readText(json, "imagePath").value_or(QString()));
  p.cachedImagePath = readText(json, "cachedImagePath");
  if (const Json* points = field(json, "points")) p.points = readPoints(*points).value_or(geometry::Polygon{});
  p.scaleFactor = readReal(json, "scaleFactor");
  if (const Json* a = field(json, "scalePointA")) p.scalePointA = readPoint(*a);
  if (const Json* b = field(json, "scalePointB")) p.scalePointB = readPoint(*b);
  p.realScaleDistanceFeet = readReal(json, "realScaleDistanceFeet");
  p.isClosed = readFlag(json, "isClosed");
  p.pinned = readFlag(json, "pinned");
  // An unsigned value beyond the qint64 range would wrap on conversion: 18446744073709551615 would
  // become -1. Such a value, like a fraction, leaves `nowMs` in place.
  if (const Json* t = field(json, "updatedAt"); t && t->is_number_integer() &&
      !(t->is_number_unsigned() &&
        t->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())))
    p.updatedAt = t->get<qint64>();
  p.scaleUnitKey = readText(json, "scaleUnitKey");
  p.sideUnitKey = readText(json, "sideUnitKey");
  p.areaUnitKey = readText(json, "areaUnitKey");
  // Unreadable plots are skipped one by one: of three plots with a broken second, the first and
  // third remain, and the third moves to index 1.
  if (const Json* plots = field(json, "allPlots"); plots && plots->is_array()) {
    for (const Json& plot : *plots)
      if (std::optional<geometry::Polygon> points = readPoints(plot)) p.allPlots.append(*points);
  }
  // Has to follow the reading of projectName, which serves as the id when none is stored.
  p.rootId = readText(json, "rootId").value_or(p.projectName);
  return p;
}

// A failed parse and valid JSON of another kind, such as a list, both give nullopt, so fromJson's
// "Unnamed" project for non-objects is reached only by calling it directly.
std::optional<SavedMapProject> SavedMapProject::fromText(const QString& text, qint64 nowMs) {
  const Json json = platform::parseJsonBounded(text.toUtf8());
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return fromJson(json, nowMs);
}

// Overwrites the geometry and scale only; the name, file paths, unit keys, pinned flag, updatedAt
// and rootId keep their values, so the caller sets those itself.
void SavedMapProject::captureFrom(const MapMeasureState& state, const PlanFit& fit) {
  points = fit.toImage(state.points());
  // Without the clear, capturing twice into one project would store each plot twice.
  allPlots.clear();
  for (const geometry::Polygon& plot : state.plots()) allPlots.append(fit.toImage(plot));
  // The scale is a length per pixel, so it needs its own conversion between canvas and image
  // pixels, as the points do.
  scaleFactor = fit.feetPerImagePixel(state.scaleFactor());
  scalePointA = state.scalePointA() ? std::optional<QPointF>(fit.toImage(*state.scalePointA())) : std::nullopt;
  scalePointB = state.scalePointB() ? std::optional<QPointF>(fit.toImage(*state.scalePointB())) : std::nullopt;
  realScaleDistanceFeet = state.realScaleDistanceFeet();
  isClosed = state.isClosed();
}

void SavedMapProject::restoreInto(MapMeasureState& state, const PlanFit& fit) const {
  QList<geometry::Polygon> plots;
  for (const geometry::Polygon& plot : allPlots) plots.append(fit.toCanvas(plot));
  // `points` is used only when there are no plots; otherwise the state receives the plots with an
  // empty outline.
  state.loadLayer(plots, allPlots.isEmpty() ? fit.toCanvas(points) : geometry::Polygon{}, isClosed);
  const auto onCanvas = [&](const std::optional<QPointF>& p) {
    return p ? std::optional<QPointF>(fit.toCanvas(*p)) : std::nullopt;
  };
  // Mirrors captureFrom: the same `fit` must describe the current canvas, while the real distance
  // in feet passes through unconverted.
  state.loadScale(fit.feetPerCanvasPixel(scaleFactor), onCanvas(scalePointA), onCanvas(scalePointB),
                  realScaleDistanceFeet);
}

}  // namespace zemlora

/*
 * Converts a cut line to its JSON object and back, with readEnd() and endJson() each handling one
 * end; reading stops at the first bad value and then returns no line at all.
 */
#include "core/partition/cut_line.h"

#include <cmath>

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

// Returns false so that readEnd() can report and leave in one statement.
bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// Sets `out` only when both coordinates have passed, so a failed end is not left half changed.
bool readEnd(const Json& line, const char* key, QPointF* out, QString* error) {
  const auto end = line.find(key);
  if (end == line.end() || !end->is_object())
    return fail(error, QStringLiteral("a cut line's \"%1\" is not an object").arg(QLatin1String(key)));
  double xy[2] = {0, 0};
  const char* names[2] = {"x", "y"};
  for (int i = 0; i < 2; ++i) {
    const auto value = end->find(names[i]);
    // The order matters: get<double>() throws on a value that is not a number, so the kind is
    // tested first.
    if (value == end->end() || !value->is_number() || !std::isfinite(value->get<double>()))
      return fail(error, QStringLiteral("a cut line's \"%1\" lacks a finite \"%2\"")
                             .arg(QLatin1String(key), QLatin1String(names[i])));
    xy[i] = value->get<double>();
  }
  *out = QPointF(xy[0], xy[1]);
  return true;
}

Json endJson(const QPointF& p) {
  Json end = Json::object();
  // Written as reals even when whole, so a project file reads back the same kind of number.
  end["x"] = static_cast<double>(p.x());
  end["y"] = static_cast<double>(p.y());
  return end;
}

}  // namespace

Json CutLine::toJson() const {
  Json json = Json::object();
  json["p1"] = endJson(p1);
  json["p2"] = endJson(p2);
  json["locked"] = locked;
  return json;
}

std::optional<CutLine> CutLine::fromJson(const Json& json, QString* error) {
  if (!json.is_object()) {
    fail(error, QStringLiteral("a cut line is not an object"));
    return std::nullopt;
  }
  CutLine line;
  // A bad "p1" ends the read before "p2" is looked at, so the error names the first bad end.
  if (!readEnd(json, "p1", &line.p1, error) || !readEnd(json, "p2", &line.p2, error)) return std::nullopt;
  const auto locked = json.find("locked");
  // Missing or null keeps the default, an unlocked line.
  if (locked != json.end() && !locked->is_null()) {
    if (!locked->is_boolean()) {
      fail(error, QStringLiteral("a cut line's \"locked\" is not true or false"));
      return std::nullopt;
    }
    line.locked = locked->get<bool>();
  }
  return line;
}

}  // namespace zemlora

/*
 * Moves a partition project between memory and its stored JSON bytes. Writing goes from toJson()
 * through the recursive write(), which spells the reals itself and leaves other plain values to
 * the library; reading goes from decode() through fromJson() and the small read helpers, which
 * stop at the first value of the wrong kind. Both directions give nullopt on failure. The two
 * halves depend on each other: a coordinate is accepted only as a real, so the writer has to keep
 * the fraction on 12.0.
 */
#include "core/partition/batwara_project.h"

#include <cmath>
#include <limits>

#include "core/numbers/number_text.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// A coordinate must have been written as a real: the writer never writes an integer there.
bool readPoint(const Json& json, QPointF* out, QString* error) {
  if (!json.is_object()) return fail(error, QStringLiteral("a point is not an object"));
  double xy[2] = {0, 0};
  const char* names[2] = {"x", "y"};
  for (int i = 0; i < 2; ++i) {
    const auto value = json.find(names[i]);
    // The parser keeps 12 as an integer and 12.0 as a float, so the first is refused. The
    // comparison with end() has to come first, since the other tests dereference the iterator.
    if (value == json.end() || !value->is_number_float() || !std::isfinite(value->get<double>()))
      return fail(error, QStringLiteral("a point's \"%1\" is not a finite real number").arg(QLatin1String(names[i])));
    xy[i] = value->get<double>();
  }
  *out = QPointF(xy[0], xy[1]);
  return true;
}

bool readFlag(const Json& json, const char* key, bool* out, QString* error) {
  const auto value = json.find(key);
  // Missing and null both overwrite *out with false, whatever default the field had.
  if (value == json.end() || value->is_null()) {
    *out = false;
    return true;
  }
  if (!value->is_boolean()) return fail(error, QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
  *out = value->get<bool>();
  return true;
}

bool readWhole(const Json& json, const char* key, qint64* out, QString* error) {
  const auto value = json.find(key);
  // The parser stores a non-negative integer as unsigned, so 9223372036854775808 would pass the
  // integer test and turn negative in the qint64; the comparison refuses it. A real such as 5.0 is
  // refused as well.
  if (value == json.end() || !value->is_number_integer() ||
      (value->is_number_unsigned() &&
       value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())))
    return fail(error, QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
  *out = value->get<qint64>();
  return true;
}

bool readText(const Json& json, const char* key, QString* out, QString* error) {
  const auto value = json.find(key);
  if (value == json.end() || !value->is_string())
    return fail(error, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
  *out = QString::fromStdString(value->get_ref<const std::string&>());
  return true;
}

Json pointJson(const QPointF& p) {
  Json json = Json::object();
  json["x"] = static_cast<double>(p.x());
  json["y"] = static_cast<double>(p.y());
  return json;
}

// The compact writer: the library writes 1.5e-7 as "1.5e-07", the stored form is "1.5e-7".
bool write(std::string& out, const Json& value, QString* error) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        // Dumped as a JSON string so that the key gets its quotes and escapes.
        out += Json(key).dump();
        out += ':';
        if (!write(out, item, error)) return false;
      }
      out += '}';
      return true;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& item : value) {
        if (!first) out += ',';
        first = false;
        if (!write(out, item, error)) return false;
      }
      out += ']';
      return true;
    }
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      // The library's own dump would write null here, which readPoint() refuses for a coordinate,
      // so encoding fails instead. After a false, out holds a broken-off text that encode() drops.
      if (!std::isfinite(number)) return fail(error, QStringLiteral("the project holds a number that is not finite"));
      out += NumberText::shortest(number).toStdString();
      return true;
    }
    // By default dump() throws on invalid UTF-8; the replace handler makes it write a substitute
    // instead.
    case Json::value_t::string:
      // A name typed by the user may hold a lone surrogate; it is written as U+FFFD.
      out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      return true;
    default:
      out += value.dump();
      return true;
  }
}

}  // namespace

// With nowMs = 1234 the id is "1234" and the name "Untitled1234". A negative nowMs would bring a
// minus sign into the id, which isValidId() refuses.
BatwaraProject BatwaraProject::create(const geometry::Polygon& polygon, qint64 nowMs) {
  BatwaraProject project;
  project.id = QString::number(nowMs);
  project.name = QStringLiteral("Untitled") + project.id;
  project.createdAt = nowMs;
  project.updatedAt = nowMs;
  project.polygon = polygon;
  return project;
}

bool BatwaraProject::isValidId(const QString& id) {
  if (id.isEmpty() || id.size() > 19) return false;
  // Compared with ASCII 0 to 9 because QChar::isDigit() would also accept the digits of other
  // scripts. The limit of 19 above is the digit count of the largest qint64.
  for (const QChar c : id)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

Json BatwaraProject::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["name"] = name.toStdString();
  json["createdAt"] = static_cast<std::int64_t>(createdAt);
  json["updatedAt"] = static_cast<std::int64_t>(updatedAt);
  Json points = Json::array();
  for (const QPointF& p : polygon) points.push_back(pointJson(p));
  json["polygon"] = std::move(points);
  Json lines = Json::array();
  for (const CutLine& line : cutLines) lines.push_back(line.toJson());
  json["cutLines"] = std::move(lines);
  json["zoom"] = zoom;
  json["panEnabled"] = panEnabled;
  json["pinned"] = pinned;
  return json;
}

std::optional<QByteArray> BatwaraProject::encode(QString* error) const {
  std::string out;
  // Only a capacity guess, so a low one costs a reallocation and nothing else: 4 points and 2
  // lines reserve 256 + 160 + 180 = 596 bytes.
  out.reserve(static_cast<std::size_t>(256 + 40 * polygon.size() + 90 * cutLines.size()));
  if (!write(out, toJson(), error)) return std::nullopt;
  return QByteArray::fromStdString(out);
}

std::optional<BatwaraProject> BatwaraProject::fromJson(const Json& json, QString* error) {
  if (!json.is_object()) {
    fail(error, QStringLiteral("the project is not a JSON object"));
    return std::nullopt;
  }
  BatwaraProject project;
  if (!readText(json, "id", &project.id, error) || !readText(json, "name", &project.name, error) ||
      !readWhole(json, "createdAt", &project.createdAt, error) ||
      !readWhole(json, "updatedAt", &project.updatedAt, error))
    return std::nullopt;

  const auto polygon = json.find("polygon");
  if (polygon == json.end() || !polygon->is_array()) {
    fail(error, QStringLiteral("\"polygon\" is not a list"));
    return std::nullopt;
  }
  project.polygon.reserve(static_cast<qsizetype>(polygon->size()));
  for (const Json& point : *polygon) {
    QPointF p;
    if (!readPoint(point, &p, error)) return std::nullopt;
    project.polygon.append(p);
  }

  const auto lines = json.find("cutLines");
  if (lines == json.end() || !lines->is_array()) {
    fail(error, QStringLiteral("\"cutLines\" is not a list"));
    return std::nullopt;
  }
  project.cutLines.reserve(static_cast<qsizetype>(lines->size()));
  for (const Json& line : *lines) {
    if (!line.is_object()) {
      fail(error, QStringLiteral("a cut line is not an object"));
      return std::nullopt;
    }
    // Both ends go through readPoint() to apply the finite-real rule, and p is then thrown away:
    // the line itself is built by CutLine::fromJson() below. A missing end sets its own message
    // first, and the repeated end() test keeps *end from being dereferenced.
    for (const char* key : {"p1", "p2"}) {
      const auto end = line.find(key);
      QPointF p;
      if (end == line.end()) fail(error, QStringLiteral("a cut line lacks \"%1\"").arg(QLatin1String(key)));
      if (end == line.end() || !readPoint(*end, &p, error)) return std::nullopt;
    }
    std::optional<CutLine> cut = CutLine::fromJson(line, error);
    if (!cut) return std::nullopt;
    project.cutLines.append(*cut);
  }

  const auto zoom = json.find("zoom");
  if (zoom != json.end() && !zoom->is_null()) {
    // Unlike a coordinate, an integer is accepted: 2 reads as 2.0. No range is applied here.
    if (!zoom->is_number() || !std::isfinite(zoom->get<double>())) {
      fail(error, QStringLiteral("\"zoom\" is not a finite number"));
      return std::nullopt;
    }
    project.zoom = zoom->get<double>();
  }
  if (!readFlag(json, "panEnabled", &project.panEnabled, error) || !readFlag(json, "pinned", &project.pinned, error))
    return std::nullopt;
  return project;
}

std::optional<BatwaraProject> BatwaraProject::decode(const QByteArray& bytes, QString* error) {
  const Json json = platform::parseJsonBounded(bytes);
  if (json.is_discarded()) {
    fail(error, QStringLiteral("the file is not JSON"));
    return std::nullopt;
  }
  return fromJson(json, error);
}

}  // namespace zemlora

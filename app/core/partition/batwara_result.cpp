/*
 * Turns a stored partition result into a BatwaraResult and back, strict about the kind of a value
 * but lenient about absent keys. fromJson() checks the total, then passes each of the three lists
 * to readList(), which makes an ItemReader per element and lets a callback fetch that item's keys.
 * The first failure sets the error text and ends the whole read, so the caller gets a complete
 * record or none. toJson() writes only the keys an item has, so an absent key stays absent through
 * a round trip.
 */
#include "core/partition/batwara_result.h"

#include "core/geometry/plane.h"

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

// Reads one item; false (with *error set) when a present key holds another kind of value.
class ItemReader {
public:
  // Keeps references to the item and the error pointer, so a reader must not outlive the element
  // it reads. `what` is the noun for messages: "plot" gives: a plot's "name" is not a text.
  ItemReader(const Json& item, const char* what, QString* error) : _item(item), _what(QLatin1String(what)), _error(error) {}

  // Must be asked before any key is read: find() on a value that is not an object reports every
  // key as missing, so a stray 5 in a list would pass as an empty item.
  bool isObject() {
    if (_item.is_object()) return true;
    return fail(QStringLiteral("a %1 is not an object").arg(_what));
  }

  // Like the other key readers, returns true and leaves `out` empty when the key is missing or
  // null; false is kept for a value of the wrong kind.
  bool text(const char* key, std::optional<QString>* out) {
    const Json* value = find(key);
    if (!value) return true;
    if (!value->is_string()) return fail(QStringLiteral("a %1's \"%2\" is not a text").arg(_what, QLatin1String(key)));
    const auto& s = value->get_ref<const std::string&>();
    *out = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return true;
  }

  bool number(const char* key, std::optional<StoredNumber>* out) {
    const Json* value = find(key);
    if (!value) return true;
    *out = StoredNumber::fromJson(*value);
    if (!*out) return fail(QStringLiteral("a %1's \"%2\" is not a number").arg(_what, QLatin1String(key)));
    return true;
  }

  bool numbers(const char* key, std::optional<std::vector<StoredNumber>>* out) {
    const Json* value = find(key);
    if (!value) return true;
    if (!value->is_array()) return fail(QStringLiteral("a %1's \"%2\" is not a list").arg(_what, QLatin1String(key)));
    // Makes the list present before it is filled, so that [] reads as an empty list and not as a
    // missing key.
    out->emplace();
    for (const Json& element : *value) {
      const auto number = StoredNumber::fromJson(element);
      if (!number) return fail(QStringLiteral("a %1's \"%2\" holds a value that is not a number").arg(_what, QLatin1String(key)));
      (*out)->push_back(*number);
    }
    return true;
  }

  bool points(const char* key, std::optional<QList<QPointF>>* out) {
    const Json* value = find(key);
    if (!value) return true;
    const QString bad = QStringLiteral("a %1's \"%2\" is not a list of points").arg(_what, QLatin1String(key));
    if (!value->is_array()) return fail(bad);
    out->emplace();
    (*out)->reserve(static_cast<qsizetype>(value->size()));
    for (const Json& point : *value) {
      // Exactly two numbers are required: [1, 2] is a point, while [1], [1, 2, 3] and [1, "2"]
      // fail the whole list.
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) return fail(bad);
      const QPointF p(point[0].get<double>(), point[1].get<double>());
      if (!geometry::isFinite(p)) return fail(bad);  // too large to be a place on a plot
      (*out)->append(p);
    }
    return true;
  }

private:
  // Treats null as missing, which gives all key readers the same rule. The pointer leads into the
  // item itself.
  const Json* find(const char* key) const {
    const auto it = _item.find(key);
    return it == _item.end() || it->is_null() ? nullptr : &*it;
  }
  // Returns false so that a check can report and leave in one statement.
  bool fail(const QString& reason) {
    if (_error) *_error = reason;
    return false;
  }

  const Json& _item;
  QString _what;
  QString* _error;
};

// Reads the list under `key` into `out`, one item per element; a missing or null list leaves `out`
// as it is. On failure `out` keeps the items before the bad one, which does no harm in fromJson()
// because it then drops the result.
template <typename Item, typename ReadItem>
bool readList(const Json& object, const char* key, const char* what, std::vector<Item>* out, QString* error,
              ReadItem readItem) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) {
    if (error) *error = QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key));
    return false;
  }
  out->reserve(it->size());
  for (const Json& element : *it) {
    ItemReader reader(element, what, error);
    Item item;
    // The object test runs first and guards the key reads; an item is added only once all its keys
    // have been read.
    if (!reader.isObject() || !readItem(reader, item)) return false;
    out->push_back(std::move(item));
  }
  return true;
}

// Coordinates go in as doubles, so a whole 12 is written as 12.0.
Json pointsJson(const QList<QPointF>& points) {
  Json list = Json::array();
  for (const QPointF& p : points) list.push_back(Json::array({p.x(), p.y()}));
  return list;
}

// Converts to UTF-8, the encoding text() reads back.
Json textJson(const QString& text) { return text.toStdString(); }

}  // namespace

std::optional<BatwaraResult> BatwaraResult::fromJson(const Json& object, QString* error) {
  if (!object.is_object()) {
    if (error) *error = QStringLiteral("the partition result is not an object");
    return std::nullopt;
  }
  const auto total = object.find("total_area");
  if (total == object.end() || !total->is_number()) {
    if (error) *error = QStringLiteral("\"total_area\" is not a number");
    return std::nullopt;
  }
  BatwaraResult result;
  // The optional can be dereferenced because is_number() has just been checked.
  result.totalArea = *StoredNumber::fromJson(*total);
  // The && chain stops at the first list that fails, so its error text is not overwritten by a
  // later one.
  const bool read =
      readList(object, "plots", "plot", &result.plots, error,
               [](ItemReader& r, Plot& p) {
                 return r.points("polygon", &p.polygon) && r.text("name", &p.name) && r.number("area", &p.area);
               }) &&
      readList(object, "main_sides", "side", &result.mainSides, error,
               [](ItemReader& r, Side& s) { return r.points("points", &s.points) && r.numbers("segments", &s.segments); }) &&
      readList(object, "internal_lines", "internal line", &result.internalLines, error,
               [](ItemReader& r, InternalLine& l) {
                 return r.points("line", &l.line) && r.text("name", &l.name) && r.number("length", &l.length);
               });
  if (!read) return std::nullopt;
  return result;
}

// The JSON type keeps insertion order, so the order of assignments here is the order of keys in
// the file; moving one changes the stored form.
Json BatwaraResult::toJson() const {
  Json object = Json::object();
  object["total_area"] = totalArea.toJson();
  // The three lists are written even when empty, so a record read without "plots" is stored with
  // "plots": [].
  Json plotList = Json::array();
  for (const Plot& plot : plots) {
    Json item = Json::object();
    if (plot.polygon) item["polygon"] = pointsJson(*plot.polygon);
    if (plot.name) item["name"] = textJson(*plot.name);
    if (plot.area) item["area"] = plot.area->toJson();
    plotList.push_back(std::move(item));
  }
  object["plots"] = std::move(plotList);
  Json sideList = Json::array();
  for (const Side& side : mainSides) {
    Json item = Json::object();
    if (side.points) item["points"] = pointsJson(*side.points);
    // Tests presence, not length: an empty list is written as [], an absent one leaves the key
    // out.
    if (side.segments) {
      Json segments = Json::array();
      for (const StoredNumber& length : *side.segments) segments.push_back(length.toJson());
      item["segments"] = std::move(segments);
    }
    sideList.push_back(std::move(item));
  }
  object["main_sides"] = std::move(sideList);
  Json lineList = Json::array();
  for (const InternalLine& line : internalLines) {
    Json item = Json::object();
    if (line.line) item["line"] = pointsJson(*line.line);
    if (line.name) item["name"] = textJson(*line.name);
    if (line.length) item["length"] = line.length->toJson();
    lineList.push_back(std::move(item));
  }
  object["internal_lines"] = std::move(lineList);
  return object;
}

// The letter repeats every 26 corners and the number counts full rounds: 0 is "a", 25 is "z", 26
// is "a1" (26 % 26 = 0, 26 / 26 = 1) and 53 is "b2". A negative index gives an empty text.
QString BatwaraResult::cornerLabel(int index) {
  if (index < 0) return {};
  const QChar letter = QLatin1Char(static_cast<char>('a' + index % 26));
  const int round = index / 26;
  return round == 0 ? QString(letter) : letter + QString::number(round);
}

}  // namespace zemlora

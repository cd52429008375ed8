/*
 * Builds, reads, compares, hashes and prints the variant behind a stored value. The variant's
 * index is the kind, and every operation here branches on it or on the type held. Reading a list,
 * map or date-time as the wrong kind gives an empty result instead of failing. Equality and
 * hashing have to change together, since a hash lookup finds a key only if equal values hash
 * alike.
 */
#include "quarn/value.h"

#include "quarn/quarn_list_impl.h"
#include "quarn/value_map.h"

#include <QHash>

#include <cmath>
#include <cstring>

namespace zemlora::quarn {

namespace {
// The accessors below return references, so for a value of another kind they need an object that
// outlives the call; a temporary would dangle.
const ValueList kEmptyList;
const ValueMap kEmptyMap;
const QuarnListImpl kEmptyQuarnList(QString(), {});

// The result depends on the order of the calls, so the lists [1, 2] and [2, 1] normally hash
// differently.
std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

std::size_t hashDouble(double d) {
  if (d == 0) d = 0;  // +0 and -0 hash alike
  // NaN has many bit patterns, and sameDouble calls them all equal, so they must share one hash.
  if (std::isnan(d)) return 0x7ff8;
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return std::hash<std::uint64_t>{}(bits);
}

// Plain == says NaN differs from itself; with that rule a NaN key could never be found again.
bool sameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

Value::Value(ValueList v) : _v(std::make_shared<const ValueList>(std::move(v))) {}
Value::Value(ValueMap v) : _v(std::make_shared<const ValueMap>(std::move(v))) {}
Value::Value(std::shared_ptr<const ValueMap> map) {
  // A null pointer leaves the value Null. Stored as it is, it would give the kind Map, and toMap
  // would dereference null.
  if (map) _v = std::move(map);
}
Value::Value(QuarnListImpl v) : _v(std::make_shared<const QuarnListImpl>(std::move(v))) {}

Value Value::intList(QList<std::int64_t> v) {
  Value r;
  r._v = std::move(v);
  return r;
}
Value Value::doubleList(QList<double> v) {
  Value r;
  r._v = std::move(v);
  return r;
}
Value Value::boolList(QList<bool> v) {
  Value r;
  r._v = std::move(v);
  return r;
}
Value Value::stringList(QStringList v) {
  Value r;
  r._v = std::move(v);
  return r;
}

const ValueList& Value::toList() const {
  auto p = std::get_if<std::shared_ptr<const ValueList>>(&_v);
  return p ? **p : kEmptyList;
}
const ValueMap& Value::toMap() const {
  auto p = std::get_if<std::shared_ptr<const ValueMap>>(&_v);
  return p ? **p : kEmptyMap;
}
const QuarnListImpl& Value::toQuarnList() const {
  auto p = std::get_if<std::shared_ptr<const QuarnListImpl>>(&_v);
  return p ? **p : kEmptyQuarnList;
}
// Serves both date-time kinds; callers that must tell them apart have to look at kind().
DateTime Value::toDateTime() const {
  if (auto p = std::get_if<DateTime>(&_v)) return *p;
  if (auto p = std::get_if<DateTimeWithoutTz>(&_v)) return *p;
  return {};
}

// A value that is not a map acts as an empty one, so v["a"]["b"] gives Null when "a" is missing or
// holds a number. A key stored with Null looks the same as a missing key.
Value Value::operator[](const QString& mapKey) const { return toMap().value(Value(mapKey)); }

QString Value::kindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "Null";
    case Kind::Int: return "int";
    case Kind::Double: return "double";
    case Kind::Bool: return "bool";
    case Kind::String: return "String";
    case Kind::Bytes: return "Uint8List";
    case Kind::IntList: return "List<int>";
    case Kind::DoubleList: return "List<double>";
    case Kind::BoolList: return "List<bool>";
    case Kind::StringList: return "List<String>";
    case Kind::List: return "List";
    case Kind::Map: return "Map";
    case Kind::QuarnList: return "QuarnList";
    case Kind::DateTime: return "DateTime";
    case Kind::DateTimeWithoutTz: return "DateTimeWithoutTZ";
    case Kind::BigInt: return "BigInt";
  }
  return "?";
}

bool operator==(const Value& a, const Value& b) {
  // Kinds never mix: the integer 1 differs from the double 1.0, and an IntList from a List of the
  // same numbers. Past this line both sides hold the same alternative, so std::get on b cannot
  // throw.
  if (a._v.index() != b._v.index()) return false;
  switch (a.kind()) {
    case Value::Kind::Double: return sameDouble(std::get<double>(a._v), std::get<double>(b._v));
    case Value::Kind::DoubleList: {
      const auto& x = std::get<QList<double>>(a._v);
      const auto& y = std::get<QList<double>>(b._v);
      if (x.size() != y.size()) return false;
      for (qsizetype i = 0; i < x.size(); ++i)
        if (!sameDouble(x[i], y[i])) return false;
      return true;
    }
    // Lists, maps and reference lists sit behind shared pointers. The default branch would compare
    // their addresses, so two equal lists built separately would count as different.
    case Value::Kind::List: return a.toList() == b.toList();
    case Value::Kind::Map: return a.toMap() == b.toMap();
    case Value::Kind::QuarnList: return a.toQuarnList() == b.toQuarnList();
    default: return a._v == b._v;
  }
}

// Starting from the kind's index keeps equal-looking contents of different kinds apart: an empty
// IntList hashes to 6, an empty List to 10.
std::size_t Value::hash() const {
  std::size_t h = _v.index();
  switch (kind()) {
    case Kind::Null: return h;
    case Kind::Int: return mix(h, std::hash<std::int64_t>{}(toInt()));
    case Kind::Double: return mix(h, hashDouble(toDouble()));
    case Kind::Bool: return mix(h, toBool());
    case Kind::String: return mix(h, qHash(std::get<QString>(_v)));
    case Kind::Bytes: return mix(h, qHash(std::get<QByteArray>(_v)));
    case Kind::IntList:
      for (auto v : std::get<QList<std::int64_t>>(_v)) h = mix(h, std::hash<std::int64_t>{}(v));
      return h;
    case Kind::DoubleList:
      for (auto v : std::get<QList<double>>(_v)) h = mix(h, hashDouble(v));
      return h;
    case Kind::BoolList:
      for (auto v : std::get<QList<bool>>(_v)) h = mix(h, v);
      return h;
    case Kind::StringList:
      for (const auto& v : std::get<QStringList>(_v)) h = mix(h, qHash(v));
      return h;
    case Kind::List:
      for (const auto& v : toList()) h = mix(h, v.hash());
      return h;
    case Kind::Map:
      for (const auto& [k, v] : toMap()) h = mix(mix(h, k.hash()), v.hash());
      return h;
    case Kind::QuarnList:
      h = mix(h, qHash(toQuarnList().boxName()));
      for (const auto& k : toQuarnList().keys()) h = mix(h, k.hash());
      return h;
    case Kind::DateTime:
    case Kind::DateTimeWithoutTz:
      // One case is enough for both kinds, as the starting index already tells them apart.
      return mix(mix(h, std::hash<std::int64_t>{}(toDateTime().msecsSinceEpoch())), toDateTime().isUtc());
    case Kind::BigInt: return mix(h, qHash(toBigInt().decimal()));
  }
  return h;
}

QString Value::debugText() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Int: return QString::number(toInt());
    // 17 significant digits are enough to restore any double exactly, at the price of 0.1 showing
    // as 0.10000000000000001.
    case Kind::Double: return QString::number(toDouble(), 'g', 17);
    case Kind::Bool: return toBool() ? "true" : "false";
    case Kind::String: return toString();
    case Kind::List: {
      QStringList parts;
      for (const auto& v : toList()) parts << v.debugText();
      return "[" + parts.join(", ") + "]";
    }
    case Kind::Map: {
      QStringList parts;
      for (const auto& [k, v] : toMap()) parts << k.debugText() + ": " + v.debugText();
      return "{" + parts.join(", ") + "}";
    }
    case Kind::BigInt: return QString::fromLatin1(toBigInt().decimal());
    // Bytes, typed lists, reference lists and date-times show only their kind, not their contents.
    default: return kindName(kind());
  }
}

}  // namespace zemlora::quarn

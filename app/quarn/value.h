#pragma once

#include "quarn/big_int.h"
#include "quarn/date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace zemlora::quarn {

class Value;
class ValueMap;
class QuarnListImpl;
using ValueList = std::vector<Value>;

// One stored value. Copies are cheap: texts and lists share their data, and nested lists and maps
// are immutable once built, so a value handed out by a box never changes the box behind its back.
class Value {
public:
  // Declaration order matches the storage variant below.
  enum class Kind : std::uint8_t {
    Null, Int, Double, Bool, String, Bytes, IntList, DoubleList, BoolList, StringList,
    List, Map, QuarnList, DateTime, DateTimeWithoutTz, BigInt
  };

  Value() = default;
  Value(std::nullptr_t) {}  // NOLINT
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T v) : _v(static_cast<std::int64_t>(v)) {}  // NOLINT
  Value(double v) : _v(v) {}  // NOLINT
  Value(bool v) : _v(v) {}  // NOLINT
  Value(const QString& v) : _v(v) {}  // NOLINT
  Value(QString&& v) : _v(std::move(v)) {}  // NOLINT
  Value(const char* v) : _v(QString::fromUtf8(v)) {}  // NOLINT
  Value(const QByteArray& v) : _v(v) {}  // NOLINT  (a byte list)
  Value(QByteArray&& v) : _v(std::move(v)) {}  // NOLINT
  Value(ValueList v);  // NOLINT
  Value(ValueMap v);  // NOLINT
  explicit Value(std::shared_ptr<const ValueMap> map);
  Value(QuarnListImpl v);  // NOLINT
  Value(DateTime v) : _v(v) {}  // NOLINT
  Value(DateTimeWithoutTz v) : _v(v) {}  // NOLINT
  Value(BigInt v) : _v(std::move(v)) {}  // NOLINT
  static Value intList(QList<std::int64_t> v);
  static Value doubleList(QList<double> v);
  static Value boolList(QList<bool> v);
  static Value stringList(QStringList v);

  Kind kind() const { return static_cast<Kind>(_v.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  std::int64_t toInt() const { return get<std::int64_t>(); }
  double toDouble() const { return get<double>(); }
  bool toBool() const { return get<bool>(); }
  QString toString() const { return get<QString>(); }
  QByteArray toBytes() const { return get<QByteArray>(); }
  QList<std::int64_t> toIntList() const { return get<QList<std::int64_t>>(); }
  QList<double> toDoubleList() const { return get<QList<double>>(); }
  QList<bool> toBoolList() const { return get<QList<bool>>(); }
  QStringList toStringList() const { return get<QStringList>(); }
  const ValueList& toList() const;
  const ValueMap& toMap() const;
  const QuarnListImpl& toQuarnList() const;
  DateTime toDateTime() const;
  BigInt toBigInt() const { return get<BigInt>(); }

  // Looks a text key up in a map value; none for other kinds or a missing key.
  Value operator[](const QString& mapKey) const;

  // Kind names as they appear in messages ("Map", "String", …).
  static QString kindName(Kind kind);

  friend bool operator==(const Value& a, const Value& b);
  std::size_t hash() const;
  QString debugText() const;

private:
  template <typename T>
  T get() const {
    const T* p = std::get_if<T>(&_v);
    return p ? *p : T{};
  }

  std::variant<std::monostate, std::int64_t, double, bool, QString, QByteArray, QList<std::int64_t>,
               QList<double>, QList<bool>, QStringList, std::shared_ptr<const ValueList>,
               std::shared_ptr<const ValueMap>, std::shared_ptr<const QuarnListImpl>, DateTime,
               DateTimeWithoutTz, BigInt>
      _v;
};

struct ValueHash {
  std::size_t operator()(const Value& v) const { return v.hash(); }
};

}  // namespace zemlora::quarn

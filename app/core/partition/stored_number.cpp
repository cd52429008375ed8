/*
 * Wraps a JSON number and prints it according to the kind it was stored as.
 */
#include "core/partition/stored_number.h"

#include "core/numbers/number_text.h"

namespace zemlora {

std::optional<StoredNumber> StoredNumber::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_number()) return std::nullopt;
  StoredNumber number;
  number._json = json;
  return number;
}

QString StoredNumber::text() const {
  // Asked first because is_number_integer also holds for unsigned values, and one above the qint64
  // range would not survive a signed read.
  if (_json.is_number_unsigned()) return QString::number(_json.get<quint64>());
  if (_json.is_number_integer()) return QString::number(_json.get<qint64>());
  return NumberText::shortest(_json.get<double>());
}

}  // namespace zemlora

#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// Reading one work record (a JSON object of texts) the way every work screen reads it.
class WorkRecord {
public:
  // The value's text form: a text as it is, a number as its digits, true/false as words; empty
  // when the key is absent or null.
  static QString text(const nlohmann::json& record, const char* key);
  static bool isTrue(const nlohmann::json& record, const char* key) { return text(record, key) == QLatin1String("true"); }
  // A plain date (2025-03-05) or a date-time with or without a zone and with up to microseconds;
  // none when the text is none of these.
  static std::optional<QDateTime> parseDate(const QString& text);
  static std::optional<QDateTime> date(const nlohmann::json& record, const char* key) {
    return parseDate(text(record, key));
  }
  // "5 Mar 2025", English month names; empty for none.
  static QString shortDate(const std::optional<QDateTime>& time);
};

}  // namespace zemlora

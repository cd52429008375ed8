#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zemlora {

// One saved calculation of the history, stored as compact JSON under the keys of its fields.
struct CalculationHistoryModel {
  QString screenName;
  QStringList inputs;
  QStringList results;  // the last line is the total
  QDateTime timestamp;  // local time unless the stored text named a zone
  int timestampMicros = 0;  // the microseconds beyond timestamp's milliseconds (0–999)
  std::optional<nlohmann::ordered_json> batwaraRaw;  // a stored partition result (an object)

  // The screen name that, with batwaraRaw, marks a stored partition result.
  static QString partitionScreenName();
  bool isPartitionEntry() const;

  // Builds an entry from a decoded JSON object; nullopt (and *error) when a key is missing or of
  // the wrong type, or the timestamp is not an ISO 8601 date-time.
  static std::optional<CalculationHistoryModel> fromJson(const nlohmann::ordered_json& object, QString* error = nullptr);
  nlohmann::ordered_json toJson() const;
  // The stored text: compact JSON, non-ASCII characters written as themselves.
  std::string toJsonText() const;

  // "YYYY-MM-DDTHH:MM:SS.mmm", plus three digits of microseconds only when they are not zero.
  static QString isoText(const QDateTime& time, int micros = 0);
  // Reads ISO 8601 date-times: with "T" or a blank, optional seconds and fraction (up to
  // microseconds kept), optional "Z" or ±HH[:MM] zone (then the time is kept in UTC).
  static std::optional<QDateTime> parseIsoText(const QString& text, int* micros = nullptr);

  // The display time, English in both languages: "05 Mar 2025  -  2:07 PM".
  static QString formatTimestamp(const QDateTime& time);
};

}  // namespace zemlora

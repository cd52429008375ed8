/*
 * Turns the loosely typed fields of a record into texts and local date-times. Dates pass through
 * text() into parseDate, which brings the accepted spellings to one ISO form before Qt reads them.
 */
#include "core/work/work_record.h"

#include <QLocale>
#include <QRegularExpression>

namespace zemlora {

QString WorkRecord::text(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return {};
  const auto value = record.find(key);
  if (value == record.end() || value->is_null()) return {};
  if (value->is_string()) return QString::fromStdString(value->get<std::string>());
  return QString::fromStdString(value->dump());
}

std::optional<QDateTime> WorkRecord::parseDate(const QString& raw) {
  const QString text = raw.trimmed();
  static const QRegularExpression plainDate(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
  if (plainDate.match(text).hasMatch()) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // 2025-02-30 fits the pattern but is no day of the calendar.
    if (!day.isValid()) return std::nullopt;
    return QDateTime(day, QTime(0, 0));
  }
  // Qt reads at most milliseconds: further digits of the fraction are dropped, the zone kept.
  static const QRegularExpression dateTime(
      QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(?::\d{2})?)(?:\.(\d+))?(Z|[+-]\d{2}:?\d{2})?$)"));
  const auto match = dateTime.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QString normal = match.captured(1);
  normal[10] = QLatin1Char('T');
  if (normal.size() == 16) normal += QStringLiteral(":00");
  // Padding before the cut gives three digits whatever came in: 5 becomes 500, 123456 becomes 123,
  // none becomes 000.
  normal += QLatin1Char('.') + (match.captured(2) + QStringLiteral("000")).left(3);
  QString zone = match.captured(3);
  // +0530 has five characters and becomes +05:30; Z and +05:30 stay as they are.
  if (zone.size() == 5) zone.insert(3, QLatin1Char(':'));
  QDateTime time = QDateTime::fromString(normal + zone, Qt::ISODateWithMs);
  if (!time.isValid()) return std::nullopt;
  // Without a zone the text was already read as local time.
  return zone.isEmpty() ? time : time.toLocalTime();
}

QString WorkRecord::shortDate(const std::optional<QDateTime>& time) {
  if (!time) return {};
  return QLocale(QLocale::English).toString(time->date(), QStringLiteral("d MMM yyyy"));
}

}  // namespace zemlora

/*
 * Converts one saved calculation to and from JSON and formats its time for storage and display.
 * Reading checks each field in turn and gives up at the first bad one with a message; writing puts
 * out the same keys. Time travels as ISO text, and since QDateTime stops at milliseconds, the
 * remaining microseconds are carried in a separate number that both directions must pass along.
 */
#include "core/history/calculation_history_model.h"

#include <QRegularExpression>

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

QString fromStd(const std::string& text) {
  // The explicit length keeps text intact even when it contains a zero character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// On failure the list may already hold the items before the bad one, so the caller has to discard
// it.
bool readStringList(const Json& object, const char* key, QStringList* out, QString* error) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) {
    if (error) *error = QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key));
    return false;
  }
  out->reserve(static_cast<qsizetype>(it->size()));
  for (const Json& item : *it) {
    if (!item.is_string()) {
      if (error) *error = QStringLiteral("\"%1\" holds an item that is not a text").arg(QLatin1String(key));
      return false;
    }
    out->append(fromStd(item.get_ref<const std::string&>()));
  }
  return true;
}

Json stringArray(const QStringList& lines) {
  // Starting from an explicit array makes an empty list come out as [] instead of null, which
  // readStringList would reject.
  Json array = Json::array();
  for (const QString& line : lines) array.push_back(toStd(line));
  return array;
}

}  // namespace

QString CalculationHistoryModel::partitionScreenName() { return QStringLiteral("Batwara"); }

// The name alone is not enough: an entry under that name without the raw result counts as an
// ordinary one.
bool CalculationHistoryModel::isPartitionEntry() const {
  return screenName == partitionScreenName() && batwaraRaw.has_value();
}

std::optional<CalculationHistoryModel> CalculationHistoryModel::fromJson(const Json& object, QString* error) {
  if (!object.is_object()) {
    if (error) *error = QStringLiteral("the entry is not an object");
    return std::nullopt;
  }
  // Filled locally and returned only once complete, so a failure never hands out a half-read
  // entry.
  CalculationHistoryModel entry;
  const auto name = object.find("screenName");
  // The type check must come first, because get_ref throws when the value is not a string.
  if (name == object.end() || !name->is_string()) {
    if (error) *error = QStringLiteral("\"screenName\" is not a text");
    return std::nullopt;
  }
  entry.screenName = fromStd(name->get_ref<const std::string&>());
  if (!readStringList(object, "inputs", &entry.inputs, error)) return std::nullopt;
  if (!readStringList(object, "results", &entry.results, error)) return std::nullopt;

  const auto time = object.find("timestamp");
  if (time == object.end() || !time->is_string()) {
    if (error) *error = QStringLiteral("\"timestamp\" is not a text");
    return std::nullopt;
  }
  const auto parsed = parseIsoText(fromStd(time->get_ref<const std::string&>()), &entry.timestampMicros);
  if (!parsed) {
    if (error) *error = QStringLiteral("\"timestamp\" is not an ISO 8601 date-time");
    return std::nullopt;
  }
  entry.timestamp = *parsed;

  const auto raw = object.find("batwaraRaw");
  // A missing key and an explicit null both mean no partition result; toJson() writes the null
  // form.
  if (raw != object.end() && !raw->is_null()) {
    if (!raw->is_object()) {
      if (error) *error = QStringLiteral("\"batwaraRaw\" is not an object");
      return std::nullopt;
    }
    entry.batwaraRaw = *raw;
  }
  return entry;
}

Json CalculationHistoryModel::toJson() const {
  // The ordered JSON type keeps insertion order, so the keys are stored in the order assigned
  // here.
  Json object = Json::object();
  object["screenName"] = toStd(screenName);
  object["inputs"] = stringArray(inputs);
  object["results"] = stringArray(results);
  object["timestamp"] = toStd(isoText(timestamp, timestampMicros));
  object["batwaraRaw"] = batwaraRaw ? *batwaraRaw : Json(nullptr);
  return object;
}

std::string CalculationHistoryModel::toJsonText() const {
  // Indent -1 gives a single line, and the replace handler swaps invalid UTF-8 for a replacement
  // character where the default would throw.
  return toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString CalculationHistoryModel::isoText(const QDateTime& time, int micros) {
  const QDate date = time.date();
  const QTime clock = time.time();
  QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                     .arg(date.year(), 4, 10, QLatin1Char('0'))
                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                     .arg(date.day(), 2, 10, QLatin1Char('0'))
                     .arg(clock.hour(), 2, 10, QLatin1Char('0'))
                     .arg(clock.minute(), 2, 10, QLatin1Char('0'))
                     .arg(clock.second(), 2, 10, QLatin1Char('0'))
                     .arg(clock.msec(), 3, 10, QLatin1Char('0'));
  // The padding matters: 45 microseconds must follow the milliseconds as "045", or they would read
  // back as 450.
  if (micros > 0 && micros < 1000) text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
  return text;
}

std::optional<QDateTime> CalculationHistoryModel::parseIsoText(const QString& text, int* micros) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([+-])(\d\d)(?::?(\d\d))?)?)?$)"));
  // Groups 1 to 3 are the date, 4 to 7 the time and its fraction, 8 the whole zone, and 9 to 11
  // the sign, hours and minutes of an offset.
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;

  const int year = m.captured(1).toInt();
  const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
  if (!date.isValid()) return std::nullopt;
  // Parts that were left out capture as empty text, which toInt() turns into 0, so a bare date
  // means midnight.
  const int hour = m.captured(4).toInt();
  const int minute = m.captured(5).toInt();
  const int second = m.captured(6).toInt();
  // Fraction digits beyond microseconds are dropped.
  const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
  // Padding to six digits makes the number microseconds: ".5" becomes 500000, or 500 ms and 0 µs,
  // while ".1234567" becomes 123456, or 123 ms and 456 µs.
  const int allMicros = fraction.toInt();
  const QTime clock(hour, minute, second, allMicros / 1000);
  // The pattern only counts digits, so values such as hour 24 or minute 60 are turned away here.
  if (!clock.isValid()) return std::nullopt;
  if (micros) *micros = allMicros % 1000;

  // Without a zone the text is taken as local time.
  if (m.captured(8).isEmpty()) {
    QDateTime local(date, clock);
    if (!local.isValid()) return std::nullopt;
    return local;
  }
  QDateTime utc(date, clock, Qt::UTC);
  // A plain "Z" leaves the sign group empty and needs no shift. For "10:00+05:30" the offset is
  // 330 minutes, so 19800 seconds are taken off, giving 04:30 UTC.
  if (!m.captured(9).isEmpty()) {
    const int offsetMinutes = m.captured(10).toInt() * 60 + m.captured(11).toInt();
    // "+05:30" means local = UTC + 5:30, so UTC = local − offset.
    utc = utc.addSecs((m.captured(9) == QLatin1String("+") ? -60 : 60) * offsetMinutes);
  }
  return utc;
}

QString CalculationHistoryModel::formatTimestamp(const QDateTime& time) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // This also protects the month lookup below, since an invalid date has month 0 and would index
  // before the table.
  if (!time.isValid()) return {};
  const QDate date = time.date();
  const QTime clock = time.time();
  const int hour = clock.hour();
  // Hours 0 and 12 both show as 12, told apart by AM and PM; hour 14 shows as 2.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return QStringLiteral("%1 %2 %3  -  %4:%5 %6")
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(kMonths[date.month() - 1]))
      .arg(date.year())
      .arg(hour12)
      .arg(clock.minute(), 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

}  // namespace zemlora

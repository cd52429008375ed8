/*
 * Turns a whole chat into its stored map and back, and starts new chats. Lines are converted one
 * by one through ChatMessage, and times pass through formatTime and parseTime, which work in local
 * time. Reading does not fail: each part that cannot be used gets a substitute, so a caller must
 * itself check that the entry exists.
 */
#include "core/assistant/chat_session.h"

#include <QRegularExpression>

#include "quarn/value_map.h"

namespace zemlora {

ChatSession ChatSession::start(const QDateTime& now) {
  ChatSession chat;
  chat.id = QString::number(now.toMSecsSinceEpoch());
  chat.createdAt = now;
  chat.lastUpdatedAt = now;
  return chat;
}

bool ChatSession::hasContent() const {
  for (const ChatMessage& message : messages)
    if (!message.text.trimmed().isEmpty()) return true;
  return false;
}

quarn::Value ChatSession::toValue(bool isPinned) const {
  quarn::ValueList lines;
  lines.reserve(static_cast<std::size_t>(messages.size()));
  for (const ChatMessage& message : messages) lines.push_back(message.toValue());
  return quarn::ValueMap{
      {"title", title},
      {"createdAt", formatTime(createdAt)},
      {"lastUpdatedAt", formatTime(lastUpdatedAt)},
      {"isPinned", isPinned},
      {"messages", quarn::Value(std::move(lines))},
  };
}

ChatSession ChatSession::fromValue(const QString& id, const quarn::Value& map, const QDateTime& now) {
  ChatSession chat;
  chat.id = id;
  const quarn::Value title = map["title"];
  // Only a missing title becomes the untitled text; a stored empty string is not null and passes
  // through.
  chat.title = title.isNull() ? QString::fromLatin1(kUntitled) : title.debugText();
  chat.createdAt = parseTime(map["createdAt"]).value_or(now);
  const quarn::Value updated = map["lastUpdatedAt"];
  // The start time stands in only when the update time is missing. One that is present but
  // unreadable becomes `now`, even if the start time reads well.
  chat.lastUpdatedAt = parseTime(updated.isNull() ? map["createdAt"] : updated).value_or(now);
  const quarn::Value lines = map["messages"];
  if (lines.kind() == quarn::Value::Kind::List)
    for (const quarn::Value& line : lines.toList())
      if (line.kind() == quarn::Value::Kind::Map) chat.messages.append(ChatMessage::fromValue(line));
  return chat;
}

QString ChatSession::formatTime(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> ChatSession::parseTime(const quarn::Value& value) {
  if (value.kind() != quarn::Value::Kind::String) return std::nullopt;
  QString text = value.toString().trimmed();
  // Qt reads at most milliseconds: further digits of the fraction (microseconds) are dropped.
  static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
  // Cuts the fraction after its third digit: "14:02:09.120456" becomes "14:02:09.120". A zone
  // after the digits is left in place.
  text.replace(fraction, QStringLiteral("\\1"));
  QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid()) return std::nullopt;
  // A text without a zone is already read as local time; one with "Z" or an offset is converted
  // here, so both kinds compare and display alike.
  return time.toLocalTime();
}

}  // namespace zemlora

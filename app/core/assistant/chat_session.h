#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/assistant/chat_message.h"
#include "quarn/value.h"

namespace zemlora {

// One assistant chat. Its id is its start time in whole milliseconds since the epoch, and its key in
// the chat box. Whether it is pinned lives only in the stored entry.
struct ChatSession {
  static constexpr const char* kNewChatTitle = "New Chat";
  static constexpr const char* kUntitled = "Untitled Chat";

  QString id;
  QString title = QString::fromLatin1(kNewChatTitle);
  QDateTime createdAt;
  QDateTime lastUpdatedAt;
  QList<ChatMessage> messages;

  // A new chat started at `now`.
  static ChatSession start(const QDateTime& now);

  // Whether any line holds more than white space: a chat without one is never stored.
  bool hasContent() const;

  // The stored map: "title", "createdAt", "lastUpdatedAt", "isPinned", "messages", in that order.
  quarn::Value toValue(bool isPinned) const;
  // A stored entry read back; missing or unreadable parts take their defaults, a time that does not
  // read is `now`.
  static ChatSession fromValue(const QString& id, const quarn::Value& map, const QDateTime& now);

  // Local time as stored: "2025-03-05T14:02:09.120" (no zone).
  static QString formatTime(const QDateTime& time);
  // An ISO-8601 time as stored, or none.
  static std::optional<QDateTime> parseTime(const quarn::Value& value);
};

}  // namespace zemlora

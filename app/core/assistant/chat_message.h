#pragma once

#include <optional>

#include <QString>

#include "quarn/value.h"

namespace zemlora {

// Who wrote a line of a chat; stored by its name.
enum class Sender { User, Amin };

// One line of an assistant chat. A line with a video address is shown as a video card.
struct ChatMessage {
  QString text;
  Sender sender = Sender::User;
  std::optional<QString> videoUrl;
  std::optional<QString> videoTitle;
  std::optional<QString> thumbnail;

  static QString senderName(Sender sender) { return sender == Sender::User ? QStringLiteral("user") : QStringLiteral("amin"); }
  // "Sender.user" or "Sender.amin".
  static QString senderText(Sender sender) { return QStringLiteral("Sender.") + senderName(sender); }

  // The stored map: "text", "sender", "videoUrl", "videoTitle", "thumbnail", in that order.
  quarn::Value toValue() const;
  // A stored map read back: a missing text is empty, any sender but "user" is the assistant, the
  // video fields are kept when they are texts.
  static ChatMessage fromValue(const quarn::Value& map);

  friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

}  // namespace zemlora

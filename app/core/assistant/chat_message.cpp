/*
 * Converts one chat line to the map kept in the box and back. Writing puts null for an absent
 * video field; reading turns null, or anything that is not a string, back into an absent one.
 */
#include "core/assistant/chat_message.h"

#include "quarn/value_map.h"

namespace zemlora {

namespace {

quarn::Value optionalText(const std::optional<QString>& text) { return text ? quarn::Value(*text) : quarn::Value(); }

std::optional<QString> storedText(const quarn::Value& value) {
  if (value.kind() != quarn::Value::Kind::String) return std::nullopt;
  return value.toString();
}

}  // namespace

quarn::Value ChatMessage::toValue() const {
  return quarn::ValueMap{
      {"text", text},
      {"sender", senderName(sender)},
      {"videoUrl", optionalText(videoUrl)},
      {"videoTitle", optionalText(videoTitle)},
      {"thumbnail", optionalText(thumbnail)},
  };
}

ChatMessage ChatMessage::fromValue(const quarn::Value& map) {
  ChatMessage message;
  const quarn::Value text = map["text"];
  // A value that is neither a string nor null is kept as its debug text instead of being dropped.
  message.text = text.kind() == quarn::Value::Kind::String ? text.toString() : (text.isNull() ? QString() : text.debugText());
  const quarn::Value sender = map["sender"];
  // Kind and exact spelling must both match: "User" with a capital reads as Amin.
  message.sender = sender.kind() == quarn::Value::Kind::String && sender.toString() == QLatin1String("user")
                       ? Sender::User
                       : Sender::Amin;
  message.videoUrl = storedText(map["videoUrl"]);
  message.videoTitle = storedText(map["videoTitle"]);
  message.thumbnail = storedText(map["thumbnail"]);
  return message;
}

}  // namespace zemlora

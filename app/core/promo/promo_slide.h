#pragma once

#include <optional>
#include <stdexcept>

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace zemlora {

class PromoSlideError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One slide of the home carousel: its picture and what a tap does ("whatsapp", "youtube", "url",
// "suggestion"; any other action does nothing).
struct PromoSlide {
  QString imageUrl;
  QString action;
  QString value;
  std::optional<QString> message;

  // "id", "image", "action" and "value" must be text; "message" text or null. Fails with
  // PromoSlideError otherwise.
  static PromoSlide fromJson(const nlohmann::ordered_json& json);

  // The address a tap opens: a WhatsApp chat, a YouTube video or the slide's own web address. None
  // for the suggestion page, unknown actions, and addresses that are not http or https.
  std::optional<QUrl> launchUrl() const;
};

}  // namespace zemlora

/*
 * Reads a carousel slide from JSON and turns its action and value into a web address. fromJson()
 * checks only the types of the fields; whether the action is known and the address usable is
 * decided in launchUrl(), where each kind of address passes the same final check.
 */
#include "core/promo/promo_slide.h"

#include <QUrlQuery>

namespace zemlora {

namespace {

QString requiredText(const nlohmann::ordered_json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) throw PromoSlideError(std::string("A slide's \"") + key + "\" must be text.");
  return QString::fromStdString(it->get<std::string>());
}

// Every character that is not unreserved is percent-encoded, so "&", "+" and "#" stay text.
QString queryValue(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

PromoSlide PromoSlide::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw PromoSlideError("A slide must be a JSON object.");
  // Checked but not kept: a slide without a text id is refused.
  requiredText(json, "id");
  PromoSlide slide;
  slide.imageUrl = requiredText(json, "image");
  slide.action = requiredText(json, "action");
  slide.value = requiredText(json, "value");
  const auto message = json.find("message");
  if (message != json.end() && !message->is_null()) {
    if (!message->is_string()) throw PromoSlideError("A slide's \"message\" must be text.");
    slide.message = QString::fromStdString(message->get<std::string>());
  }
  return slide;
}

std::optional<QUrl> PromoSlide::launchUrl() const {
  QUrl url;
  if (action == QLatin1String("whatsapp")) {
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("wa.me"));
    // DecodedMode takes the value as plain text, so a % or ? in it is encoded and stays part of
    // the path.
    url.setPath(QLatin1Char('/') + value, QUrl::DecodedMode);
    // The text is encoded already, hence StrictMode: a message "a&b" gives text=a%26b, and no
    // message gives an empty text.
    url.setQuery(QStringLiteral("text=") + queryValue(message.value_or(QString())), QUrl::StrictMode);
  } else if (action == QLatin1String("youtube")) {
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.youtube.com"));
    url.setPath(QStringLiteral("/watch"));
    url.setQuery(QStringLiteral("v=") + queryValue(value), QUrl::StrictMode);
  } else if (action == QLatin1String("url")) {
    url = QUrl(value, QUrl::StrictMode);
  } else {
    return std::nullopt;
  }
  // Addresses from the remote document open only in the browser: no files, no other programs.
  const QString scheme = url.scheme().toLower();
  // A value without a scheme, such as page/one, ends here too, because its scheme is empty.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
    return std::nullopt;
  return url;
}

}  // namespace zemlora

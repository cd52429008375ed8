/*
 * Builds a portal from JSON with strict type checks, then answers questions about it: which icon
 * to show, which address a browser may get, and whether a search finds it.
 */
#include "core/portals/online_portal_model.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

namespace {

QString requiredText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string())
    throw PortalDocumentError(std::string("A portal's \"") + key + "\" must be a text.");
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

OnlinePortalModel OnlinePortalModel::fromJson(const Json& json) {
  if (!json.is_object()) throw PortalDocumentError("A portal must be an object.");
  // The id has to be present as a text, but its value is not kept.
  requiredText(json, "id");
  OnlinePortalModel portal;
  portal.icon = requiredText(json, "icon");
  portal.title = requiredText(json, "title");
  portal.subtitle = requiredText(json, "subtitle");
  portal.url = requiredText(json, "url");
  // Without this key the default "external" stays, so opensInBrowser is true. A key that is
  // present with null is not a text and throws.
  if (const auto mode = json.find("open_mode"); mode != json.end()) {
    if (!mode->is_string()) throw PortalDocumentError("A portal's \"open_mode\" must be a text.");
    portal.openMode = QString::fromStdString(mode->get<std::string>());
  }
  if (const auto keywords = json.find("keywords"); keywords != json.end()) {
    if (!keywords->is_array()) throw PortalDocumentError("A portal's \"keywords\" must be a list of texts.");
    for (const Json& keyword : *keywords) {
      if (!keyword.is_string()) throw PortalDocumentError("A portal's \"keywords\" must be a list of texts.");
      portal.keywords << QString::fromStdString(keyword.get<std::string>());
    }
  }
  return portal;
}

QString OnlinePortalModel::iconGlyph() const {
  return icon == QLatin1String("account_balance") ? QStringLiteral("account_balance") : QStringLiteral("public");
}

std::optional<QUrl> OnlinePortalModel::browserUrl() const {
  // Strict mode makes a malformed address invalid instead of repairing it.
  const QUrl parsed(url.trimmed(), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  return parsed;
}

// Only the stored texts are lowered here, so the caller must lower the needle: "Land" would not
// find the title "Land Records", while "land" does.
bool OnlinePortalModel::matches(const QString& lowerNeedle) const {
  if (title.toLower().contains(lowerNeedle) || subtitle.toLower().contains(lowerNeedle)) return true;
  for (const QString& keyword : keywords)
    if (keyword.toLower().contains(lowerNeedle)) return true;
  return false;
}

}  // namespace zemlora

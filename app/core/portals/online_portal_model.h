#pragma once

#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace zemlora {

// A portal directory document that breaks the directory's rules.
class PortalDocumentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One land-record portal of the directory.
struct OnlinePortalModel {
  static constexpr const char* kExternal = "external";

  QString icon;  // "public" or "account_balance"; anything else shows as "public"
  QString title;
  QString subtitle;
  QString url;
  QString openMode = QString::fromLatin1(kExternal);
  QStringList keywords;

  // Fails with PortalDocumentError when "id", "icon", "title", "subtitle" or "url" is not a text,
  // "open_mode" is present but not a text, or "keywords" is present but not a list of texts.
  static OnlinePortalModel fromJson(const nlohmann::ordered_json& json);

  bool opensInBrowser() const { return openMode == QLatin1String(kExternal); }
  // The icon font's glyph for the portal's icon name.
  QString iconGlyph() const;
  // The address to hand to a browser: http or https with a host, else none. A directory comes from
  // outside, so nothing else (file:, javascript:, custom schemes) is ever opened.
  std::optional<QUrl> browserUrl() const;
  // Whether the lower-cased title, subtitle or one of the keywords contains `lowerNeedle`.
  bool matches(const QString& lowerNeedle) const;
};

}  // namespace zemlora

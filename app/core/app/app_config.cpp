#include "core/app/app_config.h"

#include <cmath>

#include <QHostAddress>
#include <QUrl>

#include "platform/http_client.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::json;

namespace {

std::optional<QString> optionalText(const Json& document, const char* key) {
  const auto it = document.find(key);
  if (it == document.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw AppConfigError(std::string("The app configuration's \"") + key + "\" must be text.");
  return QString::fromStdString(it->get<std::string>());
}

qint64 wholeDays(const Json& document, const char* key, qint64 fallback) {
  const auto it = document.find(key);
  if (it == document.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw AppConfigError(std::string("The app configuration's \"") + key + "\" must be a number.");
  const double days = std::trunc(it->get<double>());
  if (!std::isfinite(days) || std::fabs(days) > 1e15) throw AppConfigError(std::string("\"") + key + "\" is out of range.");
  return static_cast<qint64>(days);
}

}  // namespace

AppConfig::UpdatePolicy AppConfig::UpdatePolicy::fromJson(const Json& document) {
  if (!document.is_object()) throw AppConfigError("The app configuration is not a JSON object.");
  UpdatePolicy policy;
  policy.latestVersion = optionalText(document, "latest_version");
  policy.updateUrl = optionalText(document, "update_url");
  policy.slowdownStartDay = wholeDays(document, "slowdown_start_day", 5);
  policy.forceUpdateAfterDays = wholeDays(document, "force_update_after_days", 8);
  policy.messageEn = optionalText(document, "message_en").value_or(QString());
  policy.messageHi = optionalText(document, "message_hi").value_or(QString());
  return policy;
}

AppConfig::AppConfig(platform::HttpClient& http, const platform::Settings& settings) : _http(http), _settings(settings) {}

QCoro::Task<> AppConfig::load() {
  platform::HttpResponse response;
  try {
    response = co_await _http.get(_settings.configDocumentUrl(QString::fromUtf8(kFileName)));
  } catch (const platform::NetworkError& error) {
    throw AppConfigError(std::string("Failed to load app config: ") + error.what());
  }
  apply(response);
}

void AppConfig::apply(const platform::HttpResponse& response) {
  if (response.status != 200) throw AppConfigError("Failed to load app config");
  const std::string text = response.text().toStdString();
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) throw AppConfigError("The app configuration is not valid JSON.");

  std::optional<QString> baseUrl;
  const auto backend = document.is_object() ? document.find("backend") : document.end();
  if (document.is_object() && backend != document.end() && !backend->is_null()) {
    if (!backend->is_object()) throw AppConfigError("The app configuration's \"backend\" must be an object.");
    const auto url = backend->find("base_url");
    if (url != backend->end() && !url->is_null()) {
      if (!url->is_string()) throw AppConfigError("The app configuration's \"backend.base_url\" must be text.");
      baseUrl = QString::fromStdString(url->get<std::string>());
      // Every account call sends its password or token there.
      if (!isAcceptableBackendUrl(*baseUrl))
        throw AppConfigError("The backend address must use https (http only for this computer): " +
                             baseUrl->toStdString());
    }
  } else if (!document.is_object()) {
    throw AppConfigError("The app configuration is not a JSON object.");
  }
  _baseUrl = std::move(baseUrl);

  // The update checker reads the policy again itself; a mistyped key only leaves it unknown here.
  try {
    _updatePolicy = UpdatePolicy::fromJson(document);
  } catch (const AppConfigError&) {
    _updatePolicy.reset();
  }
}

QString AppConfig::backendBaseUrl() const {
  if (!_baseUrl) throw AppConfigError("AppConfig not loaded");
  return *_baseUrl;
}

bool AppConfig::isAcceptableBackendUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host().toLower();
  return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

}  // namespace zemlora

/*
 * Fetches the remote configuration, checks it and keeps the backend address and the update policy
 * in memory. load turns each kind of failed fetch into an AppConfigError and hands a good document
 * to apply, which sorts the address into either the usable or the refused slot. backendBaseUrl
 * later returns the usable one or throws according to which slot is filled. Address and policy are
 * judged separately, so a fault in the policy does not cost the services their address.
 */
#include "core/app/app_config.h"

#include <cmath>

#include <QUrl>

#include "core/remote/remote_document.h"
#include "platform/http_client.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::json;

namespace {

// Absent and null both give none, but an empty text is returned as a value; any other type throws
// with the key's name.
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
  // Cuts toward zero, so 5.9 gives 5 and -5.9 gives -5.
  const double days = std::trunc(it->get<double>());
  // Must come before the cast: converting NaN or a double too large for qint64 is undefined
  // behaviour.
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
  RemoteDocument::Spec spec;
  spec.fileName = QString::fromUtf8(kFileName);
  spec.maxBytes = kMaxDocumentBytes;
  const RemoteDocument::Fetched fetched = co_await RemoteDocument::fetch(_http, _settings, std::move(spec));
  // Every outcome but Document throws here, before apply is reached, which is how a failed load
  // keeps the values held so far.
  switch (fetched.outcome) {
    case RemoteDocument::Fetched::Outcome::Document:
      break;
    case RemoteDocument::Fetched::Outcome::Status:
      throw AppConfigError("Failed to load app config");
    case RemoteDocument::Fetched::Outcome::NotJson:
      throw AppConfigError("The app configuration is not valid JSON.");
    case RemoteDocument::Fetched::Outcome::NoAnswer:
    case RemoteDocument::Fetched::Outcome::TooLarge:
      throw AppConfigError("Failed to load app config: " + fetched.error.toStdString());
  }
  apply(fetched.document);
}

void AppConfig::apply(const Json& document) {
  // All type checks on the backend part throw before the first member is changed, so a mistyped
  // document leaves the previous address and policy in place.
  if (!document.is_object()) throw AppConfigError("The app configuration is not a JSON object.");
  std::optional<QString> baseUrl;
  const auto backend = document.find("backend");
  if (backend != document.end() && !backend->is_null()) {
    if (!backend->is_object()) throw AppConfigError("The app configuration's \"backend\" must be an object.");
    const auto url = backend->find("base_url");
    if (url != backend->end() && !url->is_null()) {
      if (!url->is_string()) throw AppConfigError("The app configuration's \"backend.base_url\" must be text.");
      baseUrl = QString::fromStdString(url->get<std::string>());
    }
  }
  // Every account call sends its password or token there: only https, or http to this computer.
  _unusableBaseUrl.reset();
  if (baseUrl && !isAcceptableBackendUrl(*baseUrl)) {
    _unusableBaseUrl = std::move(baseUrl);
    // Moving from an optional does not empty it. Without this reset, baseUrl would still count as
    // present and be stored below as a usable address.
    baseUrl.reset();
  }
  // Assigned even when none: a later document without a usable address clears the one from an
  // earlier load.
  _baseUrl = std::move(baseUrl);

  // The update checker reads the policy again itself; a mistyped key only leaves it unknown here.
  try {
    _updatePolicy = UpdatePolicy::fromJson(document);
  } catch (const AppConfigError&) {
    // A policy from an earlier load is dropped too, so the policy held belongs to the same
    // document as the address.
    _updatePolicy.reset();
  }
}

QString AppConfig::backendBaseUrl() const {
  // Tested first so that a refused address gets its own message; "AppConfig not loaded" is left
  // for when no address was given at all, which includes a loaded document without one.
  if (!_baseUrl && _unusableBaseUrl) throw AppConfigError(kNoUsableBackend);
  if (!_baseUrl) throw AppConfigError("AppConfig not loaded");
  return *_baseUrl;
}

bool AppConfig::isAcceptableBackendUrl(const QString& text) {
  // Strict parsing makes a malformed address invalid, where Qt's default mode would try to correct
  // it.
  return platform::HttpClient::isAllowedAddress(QUrl(text, QUrl::StrictMode));
}

}  // namespace zemlora

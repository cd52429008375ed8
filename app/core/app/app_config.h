#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class HttpClient;
class Settings;
struct HttpResponse;
}  // namespace zemlora::platform

namespace zemlora {

// A failed app configuration load, or a read of the backend address before one succeeded.
class AppConfigError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The remote app configuration ("desktop_appconfig.json" on the configuration host): the backend's
// base address for the online services, and the update policy for the update checker. Loaded once
// per start by the splash; nothing of it is stored.
class AppConfig {
public:
  static constexpr const char* kFileName = "desktop_appconfig.json";

  // The update keys of the document, with their defaults.
  struct UpdatePolicy {
    std::optional<QString> latestVersion;
    std::optional<QString> updateUrl;
    qint64 slowdownStartDay = 5;  // whole days, cut toward zero
    qint64 forceUpdateAfterDays = 8;
    QString messageEn;
    QString messageHi;

    // Fails with AppConfigError when a key has the wrong type (absent or null keys take defaults).
    static UpdatePolicy fromJson(const nlohmann::json& document);
  };

  AppConfig(platform::HttpClient& http, const platform::Settings& settings);

  static constexpr qint64 kMaxDocumentBytes = 256 * 1024;

  // Fetches the document and keeps backend.base_url (none when the document has none). Fails with
  // AppConfigError: "Failed to load app config" for a status other than 200, and a message naming
  // the fault for no answer, a body that is not JSON (or too large, or nested too deep), or
  // mistyped keys. A failed load keeps what was held.
  //
  // A backend address that is empty or not https (plain http is accepted only for this computer)
  // does not fail the load: only the online services need it, and they say that the
  // configuration has no usable backend (see backendBaseUrl).
  QCoro::Task<> load();

  // The base address exactly as the document gave it. AppConfigError "AppConfig not loaded" when
  // none is held, and kNoUsableBackend when the document's address cannot be used.
  QString backendBaseUrl() const;
  bool hasBackendBaseUrl() const { return _baseUrl.has_value(); }
  // The address the last load refused (empty text included), or none.
  const std::optional<QString>& unusableBackendUrl() const { return _unusableBaseUrl; }
  static constexpr const char* kNoUsableBackend =
      "The app configuration has no usable backend address (it must be an https address).";

  // The update policy of the last successful load whose update keys were well-typed.
  const std::optional<UpdatePolicy>& updatePolicy() const { return _updatePolicy; }

  // https with a host, or http to a loopback address.
  static bool isAcceptableBackendUrl(const QString& url);

private:
  void apply(const nlohmann::json& document);

  platform::HttpClient& _http;
  const platform::Settings& _settings;
  std::optional<QString> _baseUrl;
  std::optional<QString> _unusableBaseUrl;
  std::optional<UpdatePolicy> _updatePolicy;
};

}  // namespace zemlora

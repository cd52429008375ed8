#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/account/auth_error.h"
#include "core/device/device_id.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
struct HttpResponse;
}  // namespace zemlora::platform

namespace zemlora {

class AppConfig;
class SessionTokenStore;

// The values a profile update sends; each one left out goes as JSON null.
struct ProfileUpdate {
  std::optional<QString> password;
  std::optional<QString> name;
  std::optional<QString> mobile;
  std::optional<QString> bio;
  std::optional<QString> profileImage;
  std::optional<QString> email;
  std::optional<QString> newUserId;
};

// The client of the backend's account API. Every call reads the backend address first (failing
// with the configuration's own error when there is none) and counts status 200 alone as success;
// refusals fail with AuthError, a missing answer with the HTTP client's NetworkError. Calls that
// need the session token fail with kTokenMissing before any request when none is stored.
class AuthService {
public:
  static constexpr const char* kTokenMissing = "Token missing, please login again";
  static constexpr const char* kNotAnObject = "The server's answer could not be read";

  // `preferences` keeps the device identifier sent with the logins; `clock` empty: the system clock.
  AuthService(platform::HttpClient& http, const AppConfig& config, SessionTokenStore& tokens,
              platform::PreferenceStore& preferences, DeviceId::Clock clock = {});

  // The sign-in answer of the three logins: a JSON object.
  QCoro::Task<nlohmann::json> login(QString email, QString password);
  // An empty mobile is sent as JSON null.
  QCoro::Task<nlohmann::json> signup(QString email, QString mobile, QString name, QString password, QString userId);
  // The provider's token goes along under "google_access_token", so the backend can check it.
  QCoro::Task<nlohmann::json> googleLogin(QString email, QString name, std::optional<QString> providerToken = {});

  QCoro::Task<nlohmann::json> getProfile();
  QCoro::Task<> updateProfile(ProfileUpdate update);
  QCoro::Task<> sendEmailOTP();
  QCoro::Task<> verifyEmailOTP(QString code);
  QCoro::Task<> forgotPasswordSendOTP(QString email);
  QCoro::Task<> resetPassword(QString email, QString newPassword, QString code);

  // The sign-up screen's user-id lookups (no token needed).
  QCoro::Task<bool> isUserIdAvailable(QString userId);
  QCoro::Task<QStringList> suggestUserIds(QString userId);

  // The message of a refused sign-up, from the answer's status and body.
  static QString signupFailure(const platform::HttpResponse& response);
  static QString loginFailure(const platform::HttpResponse& response);

private:
  QUrl endpoint(const QString& path, const QString& queryKey = {}, const QString& queryValue = {}) const;
  QCoro::Task<QString> bearer();
  QCoro::Task<platform::HttpResponse> call(QByteArray verb, QUrl url, std::optional<nlohmann::ordered_json> body,
                                           std::optional<QString> bearer);
  QCoro::Task<nlohmann::json> objectCall(QUrl url, nlohmann::ordered_json body, QString failure);

  platform::HttpClient& _http;
  const AppConfig& _config;
  SessionTokenStore& _tokens;
  platform::PreferenceStore& _preferences;
  DeviceId::Clock _clock;
};

}  // namespace zemlora

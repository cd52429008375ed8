/*
 * Sends the account requests to the backend and turns its answers into JSON, plain values or
 * errors. Each public request builds its URL with endpoint(), adds a token from bearer() where the
 * session is needed, and sends through call(), which leaves judging the status to its caller. A
 * status other than 200 becomes an AuthError, while a 200 answer of the wrong shape becomes a
 * runtime_error with kNotAnObject. Parameters are taken by value because the coroutines use them
 * after suspending.
 */
#include "core/account/auth_service.h"

#include "core/account/session_token_store.h"
#include "core/app/app_config.h"
#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

namespace {

using Ordered = nlohmann::ordered_json;

std::string utf8(const QString& text) { return text.toStdString(); }
// Keeps "not given" and "given but empty" apart: no value becomes null, an empty text becomes "".
Ordered textOrNull(const std::optional<QString>& text) { return text ? Ordered(utf8(*text)) : Ordered(nullptr); }

// The answer's body as JSON, or none when it is not JSON.
std::optional<nlohmann::json> decoded(const platform::HttpResponse& response) {
  nlohmann::json document = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
  if (document.is_discarded()) return std::nullopt;
  return document;
}

// For answers that already passed the status check: a body that is not JSON and JSON that is not
// an object fail with the same message.
nlohmann::json decodedObject(const platform::HttpResponse& response) {
  auto document = decoded(response);
  if (!document || !document->is_object()) throw std::runtime_error(AuthService::kNotAnObject);
  // The explicit move avoids copying the document, since what is returned is the content of the
  // optional and not a local variable itself.
  return std::move(*document);
}

}  // namespace

AuthService::AuthService(platform::HttpClient& http, const AppConfig& config, SessionTokenStore& tokens,
                         platform::PreferenceStore& preferences, DeviceId::Clock clock)
    : _http(http), _config(config), _tokens(tokens), _preferences(preferences), _clock(std::move(clock)) {}

// The value is percent-encoded so it cannot break the query: for user_id, "a b&c" ends up as
// ?user_id=a%20b%26c. The path and the key are inserted as they are, so callers must pass them
// ready for a URL.
QUrl AuthService::endpoint(const QString& path, const QString& queryKey, const QString& queryValue) const {
  QString text = _config.backendBaseUrl() + path;
  if (!queryKey.isEmpty())
    text += QLatin1Char('?') + queryKey + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(queryValue));
  return QUrl(text, QUrl::StrictMode);
}

// Requests that need the session get their token here, so a missing one gives the same error for
// each of them.
QCoro::Task<QString> AuthService::bearer() {
  auto token = co_await _tokens.usable();
  if (!token) throw AuthError(QString::fromUtf8(kTokenMissing));
  co_return *token;
}

// Returns the response whatever its status, so each caller must check for 200 before it uses the
// body.
QCoro::Task<platform::HttpResponse> AuthService::call(QByteArray verb, QUrl url, std::optional<Ordered> body,
                                                      std::optional<QString> bearer) {
  platform::HttpRequest request;
  request.verb = std::move(verb);
  request.url = std::move(url);
  // Without a body there is no Content-Type header either, as with the GET requests and
  // sendEmailOTP().
  if (body) {
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    request.body = QByteArray::fromStdString(body->dump());
  }
  if (bearer) request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + bearer->toUtf8()));
  co_return co_await _http.send(std::move(request));
}

// Suits requests whose refusal has one fixed message. login() and signup() call call() directly
// because they choose the message from the refused answer.
QCoro::Task<nlohmann::json> AuthService::objectCall(QUrl url, Ordered body, QString failure) {
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), std::nullopt);
  if (response.status != 200) throw AuthError(failure);
  co_return decodedObject(response);
}

// Anything other than the two known codes, including a body that is not JSON, ends as "Login
// failed".
QString AuthService::loginFailure(const platform::HttpResponse& response) {
  const auto document = decoded(response);
  // The document is const, and a const lookup with [] requires the key to exist, so contains() has
  // to come first.
  if (document && document->is_object() && document->contains("detail")) {
    const auto& detail = (*document)["detail"];
    if (detail == "EMAIL_NOT_FOUND") return QStringLiteral("Email not found");
    // This code is passed on as it is, unlike the one above, so callers receive INVALID_PASSWORD
    // itself.
    if (detail == "INVALID_PASSWORD") return QStringLiteral("INVALID_PASSWORD");
  }
  return QStringLiteral("Login failed");
}

// Looks for the most exact message first: the "detail" field, then a body that is one JSON text,
// and a search for known words only when the body is not JSON.
QString AuthService::signupFailure(const platform::HttpResponse& response) {
  if (const auto document = decoded(response)) {
    if (document->is_object() && document->contains("detail")) {
      const auto& detail = (*document)["detail"];
      // A detail that is not a text is shown as JSON, so {"detail":[1]} gives "[1]".
      return QString::fromStdString(detail.is_string() ? detail.get<std::string>() : detail.dump());
    }
    if (document->is_string()) return QString::fromStdString(document->get<std::string>());
    // The body is JSON without a usable message, so the word search below is not reached.
    return QStringLiteral("Something went wrong");
  }
  const QString text = response.text();
  // Tested before "User ID", so a text naming both is reported as the e-mail. A body of "Bad
  // Gateway" with status 502 matches neither and gives "Server error (502)".
  if (text.contains(QLatin1String("Email"))) return QStringLiteral("Email already in use");
  if (text.contains(QLatin1String("User ID"))) return QStringLiteral("User ID already exists");
  return QStringLiteral("Server error (%1)").arg(response.status);
}

QCoro::Task<nlohmann::json> AuthService::login(QString email, QString password) {
  QUrl url = endpoint(QStringLiteral("/auth/login"));
  // Ordered JSON keeps the order of insertion, so the body is sent as email, password, device_id.
  Ordered body = Ordered::object();
  body["email"] = utf8(email);
  body["password"] = utf8(password);
  // The identifier is awaited before the request is sent, so a failure to get it means no login
  // attempt is made.
  const QString device = co_await DeviceId::get(_preferences, _clock);
  body["device_id"] = utf8(device);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), std::nullopt);
  if (response.status != 200) throw AuthError(loginFailure(response));
  co_return decodedObject(response);
}

QCoro::Task<nlohmann::json> AuthService::signup(QString email, QString mobile, QString name, QString password,
                                                QString userId) {
  QUrl url = endpoint(QStringLiteral("/auth/signup"));
  Ordered body = Ordered::object();
  body["email"] = utf8(email);
  body["password"] = utf8(password);
  body["user_id"] = utf8(userId);
  // The key is sent even without a number, as null and not as an empty text.
  body["mobile"] = mobile.isEmpty() ? Ordered(nullptr) : Ordered(utf8(mobile));
  body["name"] = utf8(name);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), std::nullopt);
  if (response.status != 200) throw AuthError(signupFailure(response));
  co_return decodedObject(response);
}

QCoro::Task<nlohmann::json> AuthService::googleLogin(QString email, QString name, std::optional<QString> providerToken) {
  QUrl url = endpoint(QStringLiteral("/auth/google-login"));
  Ordered body = Ordered::object();
  body["email"] = utf8(email);
  body["name"] = utf8(name);
  const QString device = co_await DeviceId::get(_preferences, _clock);
  body["device_id"] = utf8(device);
  // Without a provider token the key is left out altogether, unlike the empty mobile in signup(),
  // which goes as null.
  if (providerToken) body["google_access_token"] = utf8(*providerToken);
  co_return co_await objectCall(std::move(url), std::move(body), QStringLiteral("Google login failed"));
}

// AccountSession calls this while a sign-in is being stored, so the token must already be in the
// token store.
QCoro::Task<nlohmann::json> AuthService::getProfile() {
  QUrl url = endpoint(QStringLiteral("/auth/get-profile"));
  const QString token = co_await bearer();
  const platform::HttpResponse response = co_await call("GET", std::move(url), std::nullopt, token);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to fetch profile"));
  co_return decodedObject(response);
}

QCoro::Task<> AuthService::updateProfile(ProfileUpdate update) {
  QUrl url = endpoint(QStringLiteral("/auth/update-profile"));
  const QString token = co_await bearer();
  Ordered body = Ordered::object();
  // All seven keys are sent on every update. A field the caller left unset goes as null, so the
  // body does not show only what changed.
  body["name"] = textOrNull(update.name);
  body["mobile"] = textOrNull(update.mobile);
  body["bio"] = textOrNull(update.bio);
  body["profile_image"] = textOrNull(update.profileImage);
  body["email"] = textOrNull(update.email);
  body["new_user_id"] = textOrNull(update.newUserId);
  body["password"] = textOrNull(update.password);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), token);
  if (response.status != 200) throw AuthError(QStringLiteral("Profile update failed"));
}

QCoro::Task<> AuthService::sendEmailOTP() {
  QUrl url = endpoint(QStringLiteral("/auth/send-email-otp"));
  const QString token = co_await bearer();
  // The request has no body; the bearer token alone tells the backend which account is meant.
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::nullopt, token);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to send email OTP"));
}

QCoro::Task<> AuthService::verifyEmailOTP(QString code) {
  QUrl url = endpoint(QStringLiteral("/auth/verify-email-otp"));
  const QString token = co_await bearer();
  Ordered body = Ordered::object();
  body["otp"] = utf8(code);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), token);
  // Success has no return value: finishing without an exception means the code was accepted, and
  // the answer's body is not read.
  if (response.status != 200) throw AuthError(QStringLiteral("Invalid OTP"));
}

// Sent without a bearer token, so it works when nobody is signed in.
QCoro::Task<> AuthService::forgotPasswordSendOTP(QString email) {
  QUrl url = endpoint(QStringLiteral("/auth/forgot-password/send-otp"));
  Ordered body = Ordered::object();
  body["email"] = utf8(email);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to send OTP"));
}

QCoro::Task<> AuthService::resetPassword(QString email, QString newPassword, QString code) {
  QUrl url = endpoint(QStringLiteral("/auth/forgot-password/reset"));
  Ordered body = Ordered::object();
  // With no token in this request, the e-mail and the code are what tie the new password to an
  // account.
  body["email"] = utf8(email);
  body["otp"] = utf8(code);
  body["new_password"] = utf8(newPassword);
  const platform::HttpResponse response = co_await call("POST", std::move(url), std::move(body), std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Password reset failed"));
}

QCoro::Task<bool> AuthService::isUserIdAvailable(QString userId) {
  QUrl url = endpoint(QStringLiteral("/auth/check-userid"), QStringLiteral("user_id"), userId);
  const platform::HttpResponse response = co_await call("GET", std::move(url), std::nullopt, std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("User ID check failed"));
  const nlohmann::json answer = decodedObject(response);
  const auto available = answer.find("available");
  // A missing or non-boolean "available" is an error, so an unclear answer is never taken as free
  // or as taken.
  if (available == answer.end() || !available->is_boolean()) throw std::runtime_error(kNotAnObject);
  co_return available->get<bool>();
}

QCoro::Task<QStringList> AuthService::suggestUserIds(QString userId) {
  QUrl url = endpoint(QStringLiteral("/auth/suggest-userid"), QStringLiteral("user_id"), userId);
  const platform::HttpResponse response = co_await call("GET", std::move(url), std::nullopt, std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("User ID suggestions failed"));
  const nlohmann::json answer = decodedObject(response);
  const auto list = answer.find("suggestions");
  // An empty array is accepted and gives an empty list; only a missing or differently typed field
  // fails.
  if (list == answer.end() || !list->is_array()) throw std::runtime_error(kNotAnObject);
  QStringList suggestions;
  for (const auto& entry : *list) {
    // One entry that is not a text fails the whole call, so callers never get a partial list.
    if (!entry.is_string()) throw std::runtime_error(kNotAnObject);
    suggestions.append(QString::fromStdString(entry.get<std::string>()));
  }
  co_return suggestions;
}

}  // namespace zemlora

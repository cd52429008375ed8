/*
 * Signs a user in with Google through a web view and returns the e-mail, name and access token.
 * run() opens the authorize address with a fresh random state, checks the redirect that comes
 * back, takes the token from it and asks the userinfo service who the token belongs to. An
 * identity is returned only when the e-mail is present and marked as verified; each other outcome
 * throws.
 */
#include "core/account/google_sign_in.h"

#include <stdexcept>

#include <QRandomGenerator>
#include <QUrlQuery>

#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"
#include "platform/settings.h"
#include "terrawick/plugins/webview_window.h"

namespace zemlora {

namespace {

// Four 32-bit words are 16 bytes, which give 32 hex characters. They come from the system's
// generator, so the value is not predictable from earlier ones.
QString randomState() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

bool sameAddress(const QUrl& a, const QUrl& b) {
  auto path = [](const QUrl& url) { return url.path().isEmpty() ? QStringLiteral("/") : url.path(); };
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(80) == b.port(80) && path(a) == path(b) && !a.hasQuery();
}

}  // namespace

GoogleSignIn::Provider GoogleSignIn::Provider::fromSettings(const platform::Settings& settings) {
  Provider provider;
  provider.authBase = settings.text("googleAuthBase", QStringLiteral("https://accounts.google.com"));
  provider.apiBase = settings.text("googleApiBase", QStringLiteral("https://www.googleapis.com"));
  provider.clientId = settings.text("googleClientId");
  // Without a setting, the value the Provider was created with stays in place.
  provider.redirectUri = settings.text("googleRedirectUri", provider.redirectUri);
  return provider;
}

GoogleSignIn::GoogleSignIn(platform::HttpClient& http, Provider provider, terrawick::plugins::WebviewWindow* window)
    : _http(http), _provider(std::move(provider)), _window(window) {}

// With response_type=token the answer arrives in the fragment of the redirect, which is where
// tokenFromRedirect() looks.
QUrl GoogleSignIn::authorizeUrl(const Provider& provider, const QString& state) {
  return QUrl(provider.authBase + QStringLiteral("/o/oauth2/v2/auth?client_id=") + encoded(provider.clientId) +
                  QStringLiteral("&redirect_uri=") + encoded(provider.redirectUri) +
                  QStringLiteral("&response_type=token&scope=email%20profile&state=") + encoded(state),
              QUrl::StrictMode);
}

// Checks the address first, then the state, and reads the token only after both match.
QString GoogleSignIn::tokenFromRedirect(const Provider& provider, const QUrl& redirect, const QString& state) {
  if (!sameAddress(redirect, QUrl(provider.redirectUri)))
    throw std::runtime_error("The sign-in came back to an unexpected address");
  // The fragment is split while still encoded, so an escaped & or = inside a value does not cut it
  // in two; the values are decoded when read.
  const QUrlQuery fragment(redirect.fragment(QUrl::FullyEncoded));
  // A missing state reads as empty and so does not match the one run() generated.
  if (fragment.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state)
    throw std::runtime_error("The sign-in answer does not belong to this sign-in");
  const QString token = fragment.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
  if (token.isEmpty()) throw std::runtime_error("The sign-in answer has no access token");
  return token;
}

QCoro::Task<GoogleSignIn::Identity> GoogleSignIn::run() {
  if (!_window) throw std::runtime_error(kNoWebview);
  const QString state = randomState();
  std::optional<QUrl> redirect;
  try {
    redirect = co_await _window->signIn(authorizeUrl(_provider, state), _provider.redirectUri, QStringLiteral("Authenticate"));
  } catch (const terrawick::plugins::PlatformError& error) {
    // Only this code is translated into the "no web view" message; other platform errors are
    // rethrown unchanged.
    if (error.code() == "not_available") throw std::runtime_error(kNoWebview);
    throw;
  }
  // No redirect and no exception means the window ended without an answer, which counts as
  // cancelled.
  if (!redirect) throw std::runtime_error(kCancelled);
  const QString token = tokenFromRedirect(_provider, *redirect, state);

  platform::HttpRequest request;
  request.url = QUrl(_provider.apiBase + QStringLiteral("/oauth2/v2/userinfo"), QUrl::StrictMode);
  request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
  // Limits the answer to 65536 bytes, as only a few short fields are needed from it.
  request.maxBodyBytes = 64 * 1024;
  const platform::HttpResponse response = co_await _http.send(std::move(request));
  if (response.status != 200) throw std::runtime_error("Google did not give the account's details");
  const auto info = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
  if (!info.is_object() || !info.contains("email") || !info["email"].is_string())
    throw std::runtime_error("Google did not give the account's e-mail address");
  // The mark may come under either name, and one JSON true is enough. If both are absent the
  // account is refused.
  if (info.value("verified_email", nlohmann::json()) != true && info.value("email_verified", nlohmann::json()) != true)
    throw std::runtime_error("This Google account's e-mail address is not verified");
  Identity identity;
  identity.email = QString::fromStdString(info["email"].get<std::string>());
  const auto name = info.find("name");
  // A missing name, or one that is not a text, does not stop the sign-in; "User" takes its place.
  identity.name = name != info.end() && name->is_string() ? QString::fromStdString(name->get<std::string>())
                                                          : QStringLiteral("User");
  // Handed out with the identity because AuthService::googleLogin() can pass a provider token on
  // to the backend.
  identity.accessToken = token;
  co_return identity;
}

}  // namespace zemlora

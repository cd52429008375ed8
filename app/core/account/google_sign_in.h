#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace terrawick::plugins {
class WebviewWindow;
}

namespace zemlora::platform {
class HttpClient;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// Google sign-in by the OAuth 2.0 implicit flow in the web sign-in window: the window returns the
// redirect, whose fragment carries the provider's token; the provider's user-info call gives the
// e-mail and name. The redirect counts only on the exact registered address and with the random
// `state` this sign-in sent; the token travels in a header, never in an address.
class GoogleSignIn {
public:
  // The provider's addresses and this program's client id, from the settings.
  struct Provider {
    QString authBase;   // the authorize host, e.g. https://accounts.google.com
    QString apiBase;    // the user-info host, e.g. https://www.googleapis.com
    QString clientId;
    QString redirectUri = QStringLiteral("http://localhost:3000/");
    static Provider fromSettings(const platform::Settings& settings);
  };
  struct Identity {
    QString email;
    QString name;
    QString accessToken;  // the provider's, sent along so the backend can check it
  };

  static constexpr const char* kNoWebview = "Webview is not available";
  static constexpr const char* kCancelled = "Sign-in was cancelled";

  // `window` none: no web-view on this build; the sign-in then fails with kNoWebview.
  GoogleSignIn(platform::HttpClient& http, Provider provider, terrawick::plugins::WebviewWindow* window);

  QCoro::Task<Identity> run();

  static QUrl authorizeUrl(const Provider& provider, const QString& state);
  // The provider's token from the redirect; fails when the redirect is not the registered address,
  // its state differs, or it carries no token.
  static QString tokenFromRedirect(const Provider& provider, const QUrl& redirect, const QString& state);

private:
  platform::HttpClient& _http;
  Provider _provider;
  terrawick::plugins::WebviewWindow* _window;
};

}  // namespace zemlora

/*
 * Runs the browser sign-in without a browser or the real provider. A fake window receives the
 * authorize address and hands back a redirect that the test builds from it, and a local server
 * plays the account information service. The sign-in checks the redirect, takes the token out of
 * its fragment, asks that server for the account and returns the identity. Failures come out as
 * exceptions, whose texts the tests compare.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "core/account/google_sign_in.h"
#include "loopback_server.h"
#include "platform/network_http_client.h"
#include "temp_home.h"
#include "terrawick/plugins/webview_window.h"

namespace zemlora {
namespace {

using test::LoopbackServer;

// A sign-in window that answers with the redirect a test builds from the authorize address.
class FakeWindow : public terrawick::plugins::WebviewWindow {
public:
  // Must be set before the sign-in runs, since calling an empty std::function throws. An empty
  // result stands for a window that was closed.
  std::function<std::optional<QUrl>(const QUrl& authorize)> answer;
  QUrl opened;
  QCoro::Task<std::optional<QUrl>> signIn(QUrl authorizeUrl, QString, QString) override {
    opened = authorizeUrl;
    co_return answer(authorizeUrl);
  }
};

// Picks out the state so that a redirect can echo it. A fixed text would not do, because the value
// is read from the address made for that run.
QString stateOf(const QUrl& authorize) { return QUrlQuery(authorize).queryItemValue("state"); }

// Everything one sign-in needs. The server's handler holds this object's address, so an Env must
// stay where it was made and not be copied or moved.
struct Env {
  Env() {
    provider.authBase = "https://accounts.example.com";
    // The constructor body runs after the members are initialised, so the server can already tell
    // its address here.
    provider.apiBase = userInfo.url("").toString(QUrl::StripTrailingSlash);
    // The space is deliberate: it has to survive the encoding into the authorize address.
    provider.clientId = "client 1";
  }
  // Read when a request comes in and not when the server is made, so a test can change it up to
  // the moment the sign-in runs.
  QByteArray infoBody = R"({"email":"ram@gmail.com","verified_email":true,"name":"Ram"})";
  LoopbackServer userInfo{[this](const LoopbackServer::Request&) {
    return LoopbackServer::response(200, "application/json", infoBody);
  }};
  platform::NetworkHttpClient http;
  GoogleSignIn::Provider provider;
  FakeWindow window;
};

TEST(GoogleSignIn, ReadsTheTokenFromTheRedirectAndAsksForTheAccountWithItInAHeader) {
  Env env;
  env.window.answer = [](const QUrl& authorize) {
    // The token is percent-encoded in the fragment. "a%3Db" has to come out as "a=b", both in the
    // identity and in the header sent to the server.
    return QUrl("http://localhost:3000/#access_token=ya29.a%3Db&token_type=Bearer&state=" + stateOf(authorize));
  };
  const auto identity = test::runTask(GoogleSignIn(env.http, env.provider, &env.window).run());
  EXPECT_EQ(identity.email, "ram@gmail.com");
  EXPECT_EQ(identity.name, "Ram");
  EXPECT_EQ(identity.accessToken, "ya29.a=b");

  const QUrlQuery sent(env.window.opened);
  EXPECT_EQ(env.window.opened.path(), "/o/oauth2/v2/auth");
  EXPECT_EQ(sent.queryItemValue("client_id", QUrl::FullyDecoded), "client 1");
  EXPECT_EQ(sent.queryItemValue("redirect_uri", QUrl::FullyDecoded), "http://localhost:3000/");
  EXPECT_EQ(sent.queryItemValue("response_type"), "token");
  EXPECT_EQ(sent.queryItemValue("scope", QUrl::FullyDecoded), "email profile");
  // Sets a lower bound on the length only, because the value itself is not known beforehand.
  EXPECT_GE(stateOf(env.window.opened).size(), 32);

  ASSERT_EQ(env.userInfo.requests().size(), 1);
  EXPECT_EQ(env.userInfo.requests()[0].path, "/oauth2/v2/userinfo");  // no token in the address
  // The token goes in the header, and the path checked just above carries none.
  EXPECT_EQ(env.userInfo.requests()[0].header("Authorization"), "Bearer ya29.a=b");
}

// In the rows on address, port, missing token and account data the redirect echoes the right
// state, so the state check can't be what stops them. Only "other state" gets that wrong, with an
// address that is otherwise as expected. The last two rows pass the redirect checks and fail on
// the account information.
TEST(GoogleSignIn, RefusesWhatDoesNotBelongToThisSignIn) {
  struct Case {
    const char* name;
    std::function<std::optional<QUrl>(const QUrl&)> redirect;
    QByteArray info;
    const char* failure;
  };
  const QByteArray good = R"({"email":"ram@gmail.com","verified_email":true})";
  const Case cases[] = {
      {"closed", [](const QUrl&) { return std::nullopt; }, good, GoogleSignIn::kCancelled},
      {"other address", [](const QUrl& a) { return QUrl("http://evil.example:3000/#access_token=t&state=" + stateOf(a)); },
       good, "The sign-in came back to an unexpected address"},
      {"other port", [](const QUrl& a) { return QUrl("http://localhost:3001/#access_token=t&state=" + stateOf(a)); },
       good, "The sign-in came back to an unexpected address"},
      {"other state", [](const QUrl&) { return QUrl("http://localhost:3000/#access_token=t&state=forged"); }, good,
       "The sign-in answer does not belong to this sign-in"},
      {"no token", [](const QUrl& a) { return QUrl("http://localhost:3000/#error=access_denied&state=" + stateOf(a)); },
       good, "The sign-in answer has no access token"},
      {"unverified", [](const QUrl& a) { return QUrl("http://localhost:3000/#access_token=t&state=" + stateOf(a)); },
       R"({"email":"ram@gmail.com","verified_email":false})", "This Google account's e-mail address is not verified"},
      {"no e-mail", [](const QUrl& a) { return QUrl("http://localhost:3000/#access_token=t&state=" + stateOf(a)); },
       R"({"name":"Ram","verified_email":true})", "Google did not give the account's e-mail address"},
  };
  for (const Case& c : cases) {
    Env env;
    env.infoBody = c.info;
    env.window.answer = c.redirect;
    try {
      test::runTask(GoogleSignIn(env.http, env.provider, &env.window).run());
      // Reached only if the sign-in returned instead of throwing. It records a failure and lets
      // the loop go on to the next case.
      ADD_FAILURE() << c.name;
    } catch (const std::exception& error) {
      // Compares the characters of the two C strings, not their addresses.
      EXPECT_STREQ(error.what(), c.failure) << c.name;
    }
  }
}

TEST(GoogleSignIn, WithoutAWebViewSaysSo) {
  Env env;
  try {
    // A null window is an allowed argument and stands for a build or system without a web view. It
    // has to end in an exception with a readable text.
    test::runTask(GoogleSignIn(env.http, env.provider, nullptr).run());
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Webview is not available");
  }
}

}  // namespace
}  // namespace zemlora

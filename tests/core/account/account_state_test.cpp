/*
 * Checks two small pieces of start-up state. The account state mirrors one preference flag and
 * announces its changes by a signal, including when the whole store is cleared under it. The
 * application context is given an HTTP client that answers from memory, and its configuration load
 * must go through that client.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/account/account_state.h"
#include "core/app/app_config.h"
#include "core/app/app_context.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "temp_home.h"

namespace zemlora {
namespace {

TEST(AccountState, FollowsTheLoginFlagAndASignOutThatClearsTheStore) {
  test::TempHome home;
  platform::PreferenceStore prefs(home.file("prefs.json"));
  AccountState account(prefs);
  QSignalSpy changed(&account, &AccountState::changed);
  EXPECT_FALSE(account.isSignedIn());

  ASSERT_TRUE(account.setSignedIn(true));
  EXPECT_TRUE(account.isSignedIn());
  EXPECT_EQ(prefs.getBool("isLoggedIn"), true);
  prefs.setString("mobile", "98");  // other keys change nothing here
  // Exactly one signal so far: signing in counted, writing the mobile number did not.
  EXPECT_EQ(changed.count(), 1);

  prefs.clear();  // signing out
  EXPECT_FALSE(account.isSignedIn());
  EXPECT_EQ(changed.count(), 2);

  prefs.setBool("isLoggedIn", true);  // written by the login screen of an older build
  // The flag is already set when this object is made, so it has to be read on construction and not
  // only followed through later changes.
  AccountState again(prefs);
  EXPECT_TRUE(again.isSignedIn());
}

// Answers every request from memory, so no host is needed.
class CannedHttp : public platform::HttpClient {
public:
  QCoro::Task<platform::HttpResponse> send(platform::HttpRequest request) override {
    // Keeps the address so that the test can check what was asked for, and how often.
    urls << request.url;
    platform::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json";
    response.body = R"({"backend": {"base_url": "https://api.zemlora.in"}})";
    co_return response;
  }
  QList<QUrl> urls;
};

TEST(AppContext, HandsOutTheHttpClientItWasGiven) {
  test::TempHome home;
  auto http = std::make_shared<CannedHttp>();
  AppContext context(AppContext::Services{
      platform::Settings::fromJson({{"configHost", "https://config.zemlora.in"}}, home.file("data")), {}, {},
      home.file("prefs.json"), http});
  // Compares addresses, since an equal but separate client would defeat the injection.
  EXPECT_EQ(&context.http(), http.get());
  // The base address is read only after the load has finished, because it comes from the canned
  // answer.
  test::runTask(context.appConfig().load());
  EXPECT_EQ(context.appConfig().backendBaseUrl(), "https://api.zemlora.in");
  ASSERT_EQ(http->urls.size(), 1);
  EXPECT_EQ(http->urls[0].toString(), "https://config.zemlora.in/desktop_appconfig.json");
}

}  // namespace
}  // namespace zemlora

/*
 * Loads the app configuration from a local test server and checks what AppConfig holds afterwards:
 * the backend address, the update policy, or the message of the failure. A test places a body,
 * status and content type with serve(), runs one load with load(), which turns an AppConfigError
 * into text, and then asks config. The same config object lives through a whole test, so a second
 * load shows what a new document replaces and what a failed one leaves in place. The last test
 * does without the server and reads the project's data folder through the same client class.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "platform/network_http_client.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora {
namespace {

class AppConfigLoad : public ::testing::Test {
protected:
  AppConfigLoad() : settings(platform::Settings::fromJson({{"configHost", server.baseUrl().toStdString()}}, {})) {}

  // The message of the load's failure, or empty when it succeeded. (The failure is caught inside a
  // coroutine: a task that ends in an exception never stops QCoro::waitFor's loop.)
  static QCoro::Task<std::string> loadMessage(AppConfig& config) {
    try {
      co_await config.load();
    } catch (const AppConfigError& error) {
      // Only AppConfigError becomes text. Another exception type would end the task with an
      // exception, which is the case described above.
      co_return std::string(error.what());
    }
    co_return std::string();
  }
  std::string load() { return test::runTask(loadMessage(config)); }
  void serve(const QByteArray& body, int status = 200, const QByteArray& type = "application/json") {
    server.set("desktop_appconfig.json", {status, body, type});
  }
  // The getter throws when there is no usable address. Returning the message as text lets one
  // comparison cover both outcomes, with empty meaning that the getter returned normally.
  std::string baseUrlError() const {
    try {
      config.backendBaseUrl();
      return {};
    } catch (const AppConfigError& error) {
      return error.what();
    }
  }

  // The order of these members matters: settings is built from server.baseUrl(), and config from
  // http and settings, so each must be declared after what it uses.
  test::ConfigHostServer server;
  platform::NetworkHttpClient http;
  platform::Settings settings;
  AppConfig config{http, settings};
};

TEST_F(AppConfigLoad, KeepsTheBaseUrlExactlyAsGiven) {
  EXPECT_EQ(baseUrlError(), "AppConfig not loaded");
  serve(R"({"backend": {"base_url": "https://api.zemlora.in/v1"}, "latest_version": "1.2.0"})");
  EXPECT_EQ(load(), "");
  EXPECT_EQ(config.backendBaseUrl(), "https://api.zemlora.in/v1");
  // One load makes one request; reading the address above did not ask the server again.
  EXPECT_EQ(server.hits("desktop_appconfig.json"), 1);
}

TEST_F(AppConfigLoad, ADocumentWithoutTheKeyLeavesNone) {
  // Four ways to have no address: no backend, a null one, an empty one, and a null base_url. They
  // count as absent, unlike a value of the wrong type, which fails the load in the next test.
  for (const char* body : {"{}", R"({"backend": null})", R"({"backend": {}})", R"({"backend": {"base_url": null}})"}) {
    // Each round first loads a good address, so finding none afterwards can only come from the
    // second document.
    serve(R"({"backend": {"base_url": "https://api.zemlora.in"}})");
    ASSERT_EQ(load(), "");
    serve(body);
    EXPECT_EQ(load(), "") << body;
    EXPECT_FALSE(config.hasBackendBaseUrl()) << body;  // replaced by none
    EXPECT_EQ(baseUrlError(), "AppConfig not loaded") << body;
  }
}

TEST_F(AppConfigLoad, FailuresKeepWhatWasHeld) {
  serve(R"({"backend": {"base_url": "https://api.zemlora.in"}})");
  ASSERT_EQ(load(), "");
  struct Case {
    QByteArray body;
    int status;
    std::string message;
  };
  // The first case has a well-formed body with another address, yet status 500 decides before the
  // body is looked at. The later cases go one level deeper each time: not JSON, not an object,
  // backend of the wrong type, base_url of the wrong type.
  const std::vector<Case> cases = {
      {R"({"backend": {"base_url": "https://other.in"}})", 500, "Failed to load app config"},
      {"{}", 404, "Failed to load app config"},
      {"<html>", 200, "The app configuration is not valid JSON."},
      {"[1]", 200, "The app configuration is not a JSON object."},
      {R"({"backend": "https://x.in"})", 200, "The app configuration's \"backend\" must be an object."},
      {R"({"backend": {"base_url": 7}})", 200, "The app configuration's \"backend.base_url\" must be text."},
  };
  for (const Case& c : cases) {
    serve(c.body, c.status);
    EXPECT_EQ(load(), c.message) << c.body.constData();
    EXPECT_EQ(config.backendBaseUrl(), "https://api.zemlora.in");
  }
}

TEST_F(AppConfigLoad, NoAnswerFails) {
  // Port 1 on the loopback address is expected to have no listener, so the connection itself
  // fails. The test counts on config reading the host from this member at load time, since config
  // was constructed before the assignment.
  settings = platform::Settings::fromJson({{"configHost", "http://127.0.0.1:1/"}}, {});
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // The detail after the colon comes from the network layer and is not compared.
  EXPECT_EQ(load().rfind("Failed to load app config: ", 0), 0u);
  EXPECT_FALSE(config.hasBackendBaseUrl());
}

TEST_F(AppConfigLoad, TheBackendMustBeHttpsExceptOnThisComputer) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://api.zemlora.in", true},      {"https://10.0.0.5:8443/api", true},
      {"http://127.0.0.1:8080", true},       {"http://localhost:3000/api", true},
      {"http://[::1]:8080", true},           {"http://api.zemlora.in", false},
      {"http://192.168.1.10", false},        {"http://localhost.evil.in", false},
      {"ftp://api.zemlora.in", false},       {"file:///etc/passwd", false},
      {"api.zemlora.in", false},             {"", false},
  };
  for (const auto& [url, accepted] : cases) {
    EXPECT_EQ(AppConfig::isAcceptableBackendUrl(url), accepted) << url;
    // The address is pasted into the JSON unescaped, so a new case must not contain a quote or a
    // backslash.
    serve(QByteArray(R"({"backend": {"base_url": ")") + url + "\"}}");
    // Only the online services need the address: the load (and so the start) goes on either way.
    EXPECT_EQ(load(), "") << url;
    EXPECT_EQ(config.hasBackendBaseUrl(), accepted) << url;
    // An address that is present but refused, even an empty one, gives kNoUsableBackend, while a
    // missing key gives "AppConfig not loaded".
    EXPECT_EQ(baseUrlError(), accepted ? "" : AppConfig::kNoUsableBackend) << url;
    if (!accepted) {
      EXPECT_EQ(config.unusableBackendUrl(), QString::fromUtf8(url));
    }
  }
}

TEST_F(AppConfigLoad, ReadsTheBodyInTheDeclaredCharset) {
  const QByteArray utf8 = QString::fromUtf8(R"({"backend": {"base_url": "https://a.in"}, "message_hi": "अपडेट करें", "message_en": "Café"})").toUtf8();
  struct Case {
    QByteArray body, type;
    QString messageEn;
  };
  // The é is the two bytes C3 A9 in UTF-8, so reading them as Latin-1 gives two characters instead
  // of one. The last body holds é as a single byte and leaves out the Hindi message, which Latin-1
  // cannot express.
  const std::vector<Case> cases = {
      {utf8, "application/json", QString::fromUtf8("Café")},                    // JSON without charset: UTF-8
      {utf8, "application/json; charset=utf-8", QString::fromUtf8("Café")},
      {utf8, "text/plain", QString::fromLatin1("Caf\xC3\xA9")},                // anything else: Latin-1
      {QString::fromUtf8(R"({"message_en": "Café"})").toLatin1(), "text/plain; charset=ISO-8859-1", QString::fromUtf8("Café")},
  };
  for (const Case& c : cases) {
    serve(c.body, 200, c.type);
    ASSERT_EQ(load(), "") << c.type.constData();
    ASSERT_TRUE(config.updatePolicy());
    EXPECT_EQ(config.updatePolicy()->messageEn, c.messageEn) << c.type.constData();
  }
}

TEST_F(AppConfigLoad, ReadsTheUpdatePolicyWithItsDefaults) {
  serve("{}");
  ASSERT_EQ(load(), "");
  ASSERT_TRUE(config.updatePolicy());
  EXPECT_FALSE(config.updatePolicy()->latestVersion);
  EXPECT_FALSE(config.updatePolicy()->updateUrl);
  EXPECT_EQ(config.updatePolicy()->slowdownStartDay, 5);
  EXPECT_EQ(config.updatePolicy()->forceUpdateAfterDays, 8);
  EXPECT_EQ(config.updatePolicy()->messageEn, "");

  serve(R"({"latest_version": "1.2.0", "update_url": "https://zemlora.in/download", "slowdown_start_day": 3.9,
            "force_update_after_days": -2.5, "message_en": "New", "message_hi": "नया"})");
  ASSERT_EQ(load(), "");
  const AppConfig::UpdatePolicy& policy = *config.updatePolicy();
  EXPECT_EQ(policy.latestVersion, QString("1.2.0"));
  EXPECT_EQ(policy.updateUrl, QString("https://zemlora.in/download"));
  EXPECT_EQ(policy.slowdownStartDay, 3);       // cut toward zero
  EXPECT_EQ(policy.forceUpdateAfterDays, -2);
  EXPECT_EQ(policy.messageHi, QString::fromUtf8("नया"));

  // A mistyped update key does not fail the load; the policy is unknown.
  serve(R"({"backend": {"base_url": "https://a.in"}, "latest_version": 2})");
  EXPECT_EQ(load(), "");
  // The policy read by the previous load is dropped too, not kept as it would be after a failed
  // load.
  EXPECT_FALSE(config.updatePolicy());
  // Called directly, fromJson throws for a number written as text. load() has to absorb such an
  // error itself, or the mistyped latest_version above would have failed the whole load.
  EXPECT_THROW(AppConfig::UpdatePolicy::fromJson(nlohmann::json::parse(R"({"slowdown_start_day": "5"})")), AppConfigError);
}

TEST(ShippedAppConfig, LoadsFromTheLocalConfigurationFolder) {
  const QString data = QDir(QString::fromUtf8(ZEMLORA_TEST_SOURCE_DIR)).filePath("data");
  const platform::Settings settings = platform::Settings::load(data, {});
  platform::NetworkHttpClient http;
  // The folder must be registered before the load, because no server runs in this test.
  http.addLocalRoot(data);
  AppConfig config(http, settings);
  test::runTask(config.load());
  EXPECT_TRUE(config.backendBaseUrl().startsWith("https://"));
  ASSERT_TRUE(config.updatePolicy());
  // The installed version: no update is offered.
  EXPECT_EQ(config.updatePolicy()->latestVersion, QString("1.1.9"));
}

}  // namespace
}  // namespace zemlora

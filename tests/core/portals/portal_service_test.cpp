/*
 * Runs the portal directory service, its provider and the browser hand-off against a local HTTP
 * server, a temporary home and a real preference store. The fixture's start() stands for one
 * program run: state passes from run to run through the preferences and the files in the home,
 * since the service object is new each time. Tests change what the server or the shipped file
 * offers between runs, then compare the titles shown and the version cached. The last test needs
 * no server and checks which addresses reach a recording launcher.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "config_host_server.h"
#include "core/portals/online_portal_provider.h"
#include "core/portals/online_portal_service.h"
#include "core/portals/portal_browser.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "temp_home.h"
#include "terrawick/plugins/url_launcher.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;

// The title doubles as the id, and "keywords" is left out because the parser does not require it.
Json portal(const std::string& title, const std::string& url = "https://example.gov.in") {
  return Json{{"id", title}, {"icon", "public"}, {"title", title}, {"subtitle", "s"}, {"url", url}};
}

Json directory(const std::string& version, std::initializer_list<std::string> titles) {
  Json portals = Json::array();
  for (const std::string& t : titles) portals.push_back(portal(t));
  return Json{{"version", version}, {"theme", {{"card_color", "#FFFFFF"}}}, {"portals", portals}};
}

QStringList titlesOf(const std::optional<OnlinePortalRootModel>& root) {
  if (!root) return {"<none>"};
  QStringList titles;
  for (const OnlinePortalModel& p : root->portals) titles << p.title;
  return titles;
}

// Member order matters: home must exist before prefs, whose initializer takes a path from it, and
// server must be listening before the constructor body asks for its address.
class PortalService : public ::testing::Test {
protected:
  PortalService() {
    // QFile does not create missing folders, so ship() depends on this path being there.
    QDir(home.path()).mkpath("data/config");
    settings = platform::Settings::fromJson({{"configHost", server.baseUrl().toStdString()}}, home.file("data"));
  }
  void serve(const Json& document) { server.setJson("online_portals.json", QByteArray::fromStdString(document.dump())); }
  // The file object closes at the end of the function, so the full text is on disk before the next
  // start() reads it.
  void ship(const Json& document) {
    QFile file(home.file("data/config/online_portals.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(document.dump()));
  }
  // One run of the program: a new service, its directory, and its refresh finished.
  QStringList start() {
    // The result comes from load(), not from the later refresh. Waiting for laterDirectory() lets
    // the refresh finish while the service still exists and makes the cache checks after start()
    // reliable.
    OnlinePortalService service(prefs, http, settings);
    const std::optional<OnlinePortalRootModel> root = test::runTask(service.load());
    test::runTask(service.laterDirectory());
    return titlesOf(root);
  }
  QString cachedVersion() { return prefs.getString(OnlinePortalService::kVersionKey).value_or("<none>"); }

  test::TempHome home;
  test::ConfigHostServer server;
  platform::PreferenceStore prefs{home.file("prefs.json")};
  platform::NetworkHttpClient http;
  platform::Settings settings;
};

TEST_F(PortalService, FirstRunWithoutTheHostShowsTheShippedListOrNothing) {
  EXPECT_EQ(start(), QStringList{"<none>"});
  ship(directory("0", {"Shipped"}));
  EXPECT_EQ(start(), QStringList{"Shipped"});
  EXPECT_TRUE(prefs.keys().isEmpty());  // the shipped copy is not cached
}

TEST_F(PortalService, ADownloadIsCachedAndServesLaterRunsWithoutTheHost) {
  ship(directory("0", {"Shipped"}));
  serve(directory("1", {"Bihar", "UP"}));
  EXPECT_EQ(start(), (QStringList{"Bihar", "UP"}));
  EXPECT_EQ(cachedVersion(), "1");
  // With the host copy gone and a different list shipped, the second run can get these titles from
  // the cache alone.
  server.remove("online_portals.json");
  EXPECT_EQ(start(), (QStringList{"Bihar", "UP"}));
}

TEST_F(PortalService, TheSameVersionIsNotStoredAgainEvenWithOtherContents) {
  serve(directory("1", {"Old"}));
  start();
  serve(directory("1", {"New"}));
  // Versions are compared, not contents: the host now offers "New" under version "1", which equals
  // the cached version, so "Old" stays.
  EXPECT_EQ(start(), QStringList{"Old"});
  serve(directory("2", {"New"}));
  // A quick answer with another version is shown in the very run that downloads it, not one run
  // later.
  EXPECT_EQ(start(), QStringList{"New"});
  EXPECT_EQ(cachedVersion(), "2");
}

TEST_F(PortalService, ABadAnswerNeverReplacesTheLastGoodCache) {
  serve(directory("1", {"Good"}));
  start();
  struct Case {
    const char* name;
    test::ConfigHostServer::Answer answer;
  };
  // Wraps a damaged document in a status 200 answer, so the refusal has to come from its contents.
  auto json = [](Json d) { return test::ConfigHostServer::Answer{200, QByteArray::fromStdString(d.dump())}; };
  Json noUrl = directory("2", {"Bad"});
  noUrl["portals"][0].erase("url");
  Json numericVersion = directory("2", {"Bad"});
  numericVersion["version"] = 2;
  Json noTheme = directory("2", {"Bad"});
  noTheme.erase("theme");
  QByteArray deep = QByteArray(200, '[') + QByteArray(200, ']');
  // The padding alone is as long as the limit and the JSON around it adds 24 bytes, so the body is
  // just over kMaxDocumentBytes.
  QByteArray huge = "{\"version\":\"2\",\"pad\":\"" + QByteArray(OnlinePortalService::kMaxDocumentBytes, 'x') + "\"}";
  // The server error carries a complete version "2" document, so a service that looked at the body
  // without the status would show "Bad".
  const std::vector<Case> cases = {
      {"server error", {500, QByteArray::fromStdString(directory("2", {"Bad"}).dump())}},
      {"not JSON", {200, "<html>maintenance</html>", "text/html"}},
      {"portal without url", json(noUrl)},
      {"numeric version", json(numericVersion)},
      {"no theme", json(noTheme)},
      {"nested too deep", {200, deep}},
      {"too large", {200, huge}},
  };
  // The preferences carry over between cases, so each round also starts from a cache that has
  // survived the earlier bad answers.
  for (const Case& c : cases) {
    server.set("online_portals.json", c.answer);
    EXPECT_EQ(start(), QStringList{"Good"}) << c.name;
    EXPECT_EQ(cachedVersion(), "1") << c.name;
  }
}

TEST_F(PortalService, ACacheThatCannotBeReadIsMendedFromTheHost) {
  // Valid JSON, but not a valid directory. The stored version must not count as up to date when
  // its data cannot be read, or the host's version "1" would be skipped and the cache would stay
  // broken.
  prefs.setString(OnlinePortalService::kDataKey, "{\"version\": \"1\", \"portals\": 5}");
  prefs.setString(OnlinePortalService::kVersionKey, "1");
  ship(directory("0", {"Shipped"}));
  serve(directory("1", {"Fresh"}));  // the very version the broken cache claims
  EXPECT_EQ(start(), QStringList{"Fresh"});
  server.remove("online_portals.json");
  EXPECT_EQ(start(), QStringList{"Fresh"});
}

TEST_F(PortalService, ASlowHostDoesNotHoldBackTheCachedList) {
  serve(directory("1", {"Cached"}));
  start();
  const QByteArray body = QByteArray::fromStdString(directory("2", {"Newer"}).dump());
  // Spreads the delay over the body. The division rounds down and the + 1 makes up for it, so
  // delay times size exceeds three grace periods: with a grace of 1000 and 200 bytes, 3000 / 200 +
  // 1 = 16, and 16 × 200 = 3200.
  server.set("online_portals.json", {200, body, "application/json", {}, static_cast<int>(3 * OnlinePortalService::kCacheGraceMs / body.size() + 1)});
  // Uses the service directly because start() drops the result of laterDirectory(), which is where
  // the newer list arrives.
  OnlinePortalService service(prefs, http, settings);
  EXPECT_EQ(titlesOf(test::runTask(service.load())), QStringList{"Cached"});
  EXPECT_EQ(titlesOf(test::runTask(service.laterDirectory())), QStringList{"Newer"});
}

TEST_F(PortalService, TheProviderLoadsOnceAndNotifies) {
  serve(directory("1", {"Bihar", "UP"}));
  OnlinePortalProvider provider(prefs, http, settings);
  // The spy has to be connected before init(), or the first notification would be missed.
  QSignalSpy changed(&provider, &OnlinePortalProvider::changed);
  EXPECT_FALSE(provider.isLoaded());
  test::runTask(provider.init());
  test::runTask(provider.init());
  EXPECT_TRUE(provider.isLoaded());
  EXPECT_EQ(server.hits("online_portals.json"), 1);
  EXPECT_EQ(changed.count(), 1);
  // Setting a search notifies once more. "up" matches the title "UP" regardless of case and
  // nothing in the "Bihar" portal.
  provider.setSearch("up");
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(provider.filteredPortals().size(), 1);
}

TEST_F(PortalService, TheProviderIsLoadedAlsoWithoutADirectory) {
  OnlinePortalProvider provider(prefs, http, settings);
  test::runTask(provider.init());
  // Loaded means that the attempt has ended, not that a directory was found; root() tells the two
  // apart.
  EXPECT_TRUE(provider.isLoaded());
  EXPECT_FALSE(provider.root().has_value());
  EXPECT_TRUE(provider.filteredPortals().isEmpty());
}

// Stands in for the platform launcher and notes each address it is told to open. It accepts
// whatever it is given, so a false result in the test below comes from PortalBrowser::open itself.
class RecordingLauncher : public terrawick::plugins::UrlLauncher {
public:
  QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
  QCoro::Task<bool> launch(QUrl url) override {
    launched << url.toString();
    co_return true;
  }
  QStringList launched;
};

TEST(PortalBrowser, HandsOnlyWebAddressesToTheLauncher) {
  RecordingLauncher launcher;
  platform::PluginDirectory plugins([&](const char* name) -> terrawick::plugins::Plugin* {
    // Wrapping the name in a QByteArray compares the characters; comparing two char pointers would
    // compare addresses.
    return QByteArray(name) == terrawick::plugins::UrlLauncher::kRegistrarName ? &launcher : nullptr;
  });
  OnlinePortalModel p;
  p.url = "https://bhulekh.example.gov.in/";
  EXPECT_TRUE(test::runTask(PortalBrowser::open(plugins, p)));
  p.url = "file:///etc/passwd";
  EXPECT_FALSE(test::runTask(PortalBrowser::open(plugins, p)));
  // A single entry shows that the file address was turned down before the launcher was called.
  EXPECT_EQ(launcher.launched, QStringList{"https://bhulekh.example.gov.in/"});
  p.url = "https://example.in";
  EXPECT_FALSE(test::runTask(PortalBrowser::open(platform::PluginDirectory{}, p)));  // no launcher: quietly nothing
}

}  // namespace
}  // namespace zemlora

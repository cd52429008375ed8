/*
 * Drives three services through one start against a table of bad answers, and checks the caches
 * afterwards. Each Case is a function from document name to answer, so one entry can damage each
 * document in the way that suits it. The fixture seeds version 1 caches, start() runs
 * configuration, slides and units in that order, and the parameterized test compares stored values
 * before and after. A separate test covers a host that sends its answers very slowly.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QTest>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "core/promo/promo_slider_service.h"
#include "memory_probe.h"
#include "tables_fixture.h"

// A hostile configuration host: each case serves the same kind of bad answer for all three
// documents of a start (app configuration, land-unit tables, promo slides) after a good start
// has filled the caches. Whatever the host does, a start ends, the unit provider loads from the
// last good cache, the cached slides show, nothing bad is cached, and memory stays bounded.

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;
using Answer = test::ConfigHostServer::Answer;
// A fixed clock in milliseconds, passed to the unit provider, so the age of the cache does not
// depend on when the test runs.
constexpr qint64 kNow = 1'700'000'000'000;
constexpr qint64 kHour = 60 * 60 * 1000;
const QStringList kDocuments = {"desktop_appconfig.json", "location_units.json", "home_slider.json"};

// Gives valid JSON, for example "[[]]" for a depth of 2. It is built as text because writing out a
// Json value nested this deep would itself recurse 100,000 levels.
QByteArray deep(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// The good documents, version 2 (a cache of version 1 is in place when a case runs).
Json goodDocument(const QString& name) {
  // The names must match kDocuments; any other name falls through to the slider document.
  if (name == "desktop_appconfig.json") return Json{{"backend", {{"base_url", "https://api.zemlora.in"}}}};
  if (name == "location_units.json") return test::smallTables("2");
  Json slide = {{"id", "r"}, {"image", "assets/r.png"}, {"action", "url"}, {"value", "https://zemlora.in"}};
  return Json{{"enabled", true}, {"version", 2}, {"slides", Json::array({slide})}};
}

QByteArray text(const Json& document) { return QByteArray::fromStdString(document.dump()); }

// The answer is made per document name. configLoads concerns the app configuration alone; the
// caches of units and slides must stay unchanged in every case.
struct Case {
  const char* what;
  std::function<Answer(const QString& name)> answer;
  bool configLoads = false;  // else the load fails and the splash shows its notice
};

const std::vector<Case>& cases() {
  // The list is built at the first call, so it is ready whenever the test framework asks for its
  // size, whatever the order in which globals are set up. Tests refer to cases by index.
  static const std::vector<Case> all = {
      {"server error", [](const QString&) { return Answer{500, "{}"}; }},
      {"not found", [](const QString&) { return Answer{404, ""}; }},
      {"empty body", [](const QString&) { return Answer{200, ""}; }},
      {"HTML", [](const QString&) { return Answer{200, "<html>busy</html>", "text/html"}; }},
      {"a JSON list", [](const QString&) { return Answer{200, "[1, 2]"}; }},
      {"cut short", [](const QString& n) { return Answer{200, text(goodDocument(n)).chopped(5)}; }},
      {"100,000-deep document", [](const QString&) { return Answer{200, deep(100000)}; }},
      {"100,000-deep extra key",
       [](const QString& n) {
         // Takes off the closing brace, adds the key and closes the object again, so the document
         // is well formed apart from its depth.
         QByteArray body = text(goodDocument(n));
         body.chop(1);
         return Answer{200, body + ", \"extra\": " + deep(100000) + "}"};
       }},
      {"100,000-deep field of the first slide or table",
       [](const QString& n) {
         // "DEEP" marks the place. Its quotes are replaced along with it, so a list stands where
         // the text was and the depth sits inside a field the program reads.
         Json document = goodDocument(n);
         if (n == "home_slider.json") document["slides"][0]["message"] = "DEEP";
         if (n == "location_units.json") document["countries"][1]["states"][1]["units"][0]["name"] = "DEEP";
         if (n == "desktop_appconfig.json") document["backend"]["base_url"] = "DEEP";
         return Answer{200, text(document).replace("\"DEEP\"", deep(100000))};
       }},
      {"a 6 MB valid document",
       [](const QString& n) {
         Json document = goodDocument(n);
         // The extra key is harmless in itself; the size of the document is what has to stop it.
         document["padding"] = std::string(6 * 1024 * 1024, 'x');
         return Answer{200, text(document)};
       }},
      {"an endless body", [](const QString&) { return Answer{200, QByteArray(64 * 1024, ' '), "application/json", {}, 0, true}; }},
      {"a redirect to another host",
       [](const QString& n) {
         // The target is another host name, so a client that followed the redirect would leave the
         // test server.
         return Answer{302, {}, "text/plain", {{"Location", "https://elsewhere.example/" + n.toUtf8()}}};
       }},
      {"wrong charset", [](const QString& n) { return Answer{200, text(goodDocument(n)), "application/json; charset=utf-16"}; }},
      {"numbers out of range",
       [](const QString& n) {
         Json document = goodDocument(n);
         // 1e308 is still a finite double, so it passes the JSON parser and has to be refused by
         // the rules of the tables.
         if (n == "location_units.json") document["measuring_units"][0]["to_feet"] = 1e308;
         // A valid number, but far beyond the range of a 64-bit integer.
         if (n == "home_slider.json") document["version"] = 1e300;
         QByteArray body = text(document);
         // Written as raw text because 1e999 does not fit a double: a Json value would hold
         // infinity, which the library writes as null.
         if (n == "desktop_appconfig.json") body = R"({"backend": {"base_url": "https://a.in"}, "slowdown_start_day": 1e999})";
         return Answer{200, body};
       }},
      {"tables without a usable state, slides of too many, empty backend address",
       [](const QString& n) {
         Json document = goodDocument(n);
         // Each table is well formed, yet with every state switched off none can be used, so the
         // document must not replace the cache.
         if (n == "location_units.json")
           for (Json& country : document["countries"])
             for (Json& state : country["states"]) state["isActive"] = false;
         if (n == "home_slider.json")
           for (int i = 0; i < 30; ++i) document["slides"].push_back(document["slides"][0]);
         // An empty address is allowed in the configuration, which is why this case expects the
         // load to succeed.
         if (n == "desktop_appconfig.json") document["backend"]["base_url"] = "";
         return Answer{200, text(document)};
       },
       true},
      {"plain http backend", [](const QString& n) {
         Json document = goodDocument(n);
         // The configuration loads with this address too, while the other two documents are
         // refused for a field of the wrong type.
         if (n == "desktop_appconfig.json") document["backend"]["base_url"] = "http://api.zemlora.in";
         if (n == "location_units.json") document["version"] = 2;  // not text
         if (n == "home_slider.json") document["enabled"] = "true";
         return Answer{200, text(document)};
       },
       true},
  };
  return all;
}

class HostileHost : public ::testing::TestWithParam<size_t> {
protected:
  HostileHost() {
    env.useHost(server.baseUrl());
    // Puts a bound on each request, so a host that never finishes cannot hold up the test.
    env.http.setDeadline(3000);
    // A good first start fills the caches (version 1).
    env.prefs.setString("location_units_version", "1");
    env.prefs.setString("location_units_data", QString::fromStdString(test::smallTables("1").dump()));
    // An age of 13 hours makes the provider ask the host. With a fresh cache the bad tables would
    // not be requested and the case would prove nothing.
    env.prefs.setInt("location_units_last_fetch", kNow - 13 * kHour);  // due for a refresh
    // The image name differs from the "assets/r.png" that the host offers, so the test can tell
    // which list was shown.
    env.prefs.setString("promo_slider_cache", R"([{"id":"c","image":"assets/cached.png","action":"url","value":"https://zemlora.in"}])");
    // The host offers version 2, so a document is turned down for its faults and not because its
    // version is already stored.
    env.prefs.setInt("promo_slider_version", 1);
  }

  // One start of the program, as the splash and the home screen run it; the load's failure, if any.
  std::optional<std::string> start() {
    std::optional<std::string> configFailure;
    AppConfig config(env.http, env.settings);
    // AppConfigError is the one failure a start may report; any other exception escapes and fails
    // the test.
    try {
      test::runTask(config.load());
    } catch (const AppConfigError& error) {
      // Copies the text, as the exception is gone once the handler ends.
      configFailure = error.what();
    }
    PromoSliderService slides(env.prefs, env.http, env.settings);
    shownSlides = test::runTask(slides.fetchSlides());
    // Lets the slide refresh finish, so a wrong write to the cache would be there when the test
    // looks.
    test::runTask(slides.refreshFinished());
    provider = env.start(kNow);
    return configFailure;
  }

  test::UnitsEnv env;
  test::ConfigHostServer server;
  QList<PromoSlide> shownSlides;
  // Declared last and so destroyed first, before the environment and the server it was started
  // with.
  std::unique_ptr<GlobalAreaUnitProvider> provider;
};

TEST_P(HostileHost, TheStartEndsFromTheLastGoodCacheAndCachesNothingBad) {
  const Case& c = cases()[GetParam()];
  for (const QString& name : kDocuments) server.set(name, c.answer(name));
  // The stored text is compared as a whole afterwards, so even a partial or reformatted write
  // would show.
  const QString tablesBefore = *env.prefs.getString("location_units_data");
  const QString slidesBefore = *env.prefs.getString("promo_slider_cache");
  const qint64 memoryBefore = test::residentBytes();

  const std::optional<std::string> configFailure = start();

  // An absent failure means that the configuration loaded, which must agree with the case in both
  // directions.
  EXPECT_EQ(!configFailure, c.configLoads) << c.what << ": " << configFailure.value_or("loaded");
  // Stops here if the provider did not load, because the next line reads through root().
  ASSERT_TRUE(provider->isLoaded()) << c.what;
  EXPECT_EQ(provider->root()->version, "1") << c.what;
  EXPECT_EQ(*env.prefs.getString("location_units_data"), tablesBefore) << c.what;
  EXPECT_EQ(*env.prefs.getString("location_units_version"), "1") << c.what;
  EXPECT_EQ(*env.prefs.getString("promo_slider_cache"), slidesBefore) << c.what;
  EXPECT_EQ(*env.prefs.getInt("promo_slider_version"), 1) << c.what;
  ASSERT_EQ(shownSlides.size(), 1) << c.what;
  EXPECT_EQ(shownSlides[0].imageUrl, "assets/cached.png") << c.what;
  // The bound is on growth over the start, 256 MiB, so what earlier cases left in the process does
  // not count.
  EXPECT_LT(test::residentBytes() - memoryBefore, 256LL * 1024 * 1024) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileHost, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           // Test names may not contain blanks or punctuation, so these are
                           // dropped: "server error" becomes "servererror". The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char ch : std::string(cases()[info.param].what))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           // Names must stay different after the cut to 40 characters, which
                           // matters when a case with a long description is added.
                           return name.substr(0, 40);
                         });

TEST(HostileHostSlow, ATricklingHostEndsTheStartFromTheCache) {
  test::UnitsEnv env;
  test::ConfigHostServer server;
  env.useHost(server.baseUrl());
  env.http.setDeadline(2500);
  env.prefs.setString("location_units_version", "1");
  env.prefs.setString("location_units_data", QString::fromStdString(test::smallTables("1").dump()));
  env.prefs.setInt("location_units_last_fetch", kNow - 13 * kHour);
  // The documents are good, so time is the only thing wrong: the pauses of 2000 within the body
  // outlast the deadline of 2500.
  for (const QString& name : kDocuments) server.set(name, Answer{200, text(goodDocument(name)), "application/json", {}, 2000});
  AppConfig config(env.http, env.settings);
  EXPECT_THROW(test::runTask(config.load()), AppConfigError);  // the splash's notice
  // Returns with the cached tables although the refresh cannot have succeeded yet.
  auto provider = env.start(kNow);
  ASSERT_TRUE(provider->isLoaded());
  EXPECT_EQ(provider->root()->version, "1");
  // qWait keeps the event loop running, so the timeout can fire; a plain sleep would block it. The
  // check after it shows that the abandoned refresh stored nothing late.
  QTest::qWait(1000);  // the refresh left running meets its deadline
  EXPECT_EQ(*env.prefs.getString("location_units_version"), "1");
}

}  // namespace
}  // namespace zemlora

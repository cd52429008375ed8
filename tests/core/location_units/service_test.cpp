/*
 * Runs LocationUnitService::load against a controlled environment and checks which tables it
 * picks: the cached ones in the preferences, a newly served document, or the shipped ones. A test
 * sets up the cache and the served answer, calls load with an explicit time, then looks at the
 * returned tables and often at what was written to the preferences. Three preference keys carry
 * the state between loads: the document, its version and the time of the last fetch. Later tests
 * cover a write cut short, a slow server and unusual but acceptable data.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "core/location_units/location_unit_service.h"
#include "config_host_server.h"
#include "tables_fixture.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;
// A fixed time in milliseconds that load receives as an argument, so cache ages are exact and do
// not depend on the real clock.
constexpr qint64 kNow = 1'700'000'000'000;
constexpr qint64 kHour = 60 * 60 * 1000;

class LandUnitTablesLoad : public ::testing::Test {
protected:
  std::optional<LocationUnitsRoot> load(qint64 now = kNow) {
    return test::runTask(LocationUnitService::load(env.prefs, env.http, env.settings, now));
  }
  // A cache as a successful fetch `age` ago would have left it.
  void cache(const char* version, qint64 age) {
    // The version is stored twice, under its own key and inside the document, and both come from
    // the same argument so that they agree.
    env.prefs.setString("location_units_version", version);
    env.prefs.setString("location_units_data", QString::fromStdString(test::smallTables(version).dump()));
    env.prefs.setInt("location_units_last_fetch", kNow - age);
  }
  // GoogleTest builds a new fixture for each test, so preferences set in one test do not come from
  // this member in another.
  test::UnitsEnv env;
};

TEST_F(LandUnitTablesLoad, FirstFetchStoresVersionDocumentAndTime) {
  env.serve(test::smallTables("3"));
  test::WriteLog log(env.prefs);
  const auto root = load();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->version, "3");
  // The value before the version that claims it.
  EXPECT_EQ(log.keys, (QStringList{"location_units_data", "location_units_version", "location_units_last_fetch"}));
  EXPECT_EQ(*env.prefs.getInt("location_units_last_fetch"), kNow);
  EXPECT_EQ(Json::parse(env.prefs.getString("location_units_data")->toStdString()), test::smallTables("3"));
}

TEST_F(LandUnitTablesLoad, AFreshCacheIsUsedWithoutAsking) {
  for (qint64 age : {kHour, 12 * kHour - 60'000, 12 * kHour}) {  // exactly 12 hours is still fresh
    cache("1", age);
    // The server offers version 2, so getting version 1 back shows that the cache was used.
    env.serve(test::smallTables("2"));
    EXPECT_EQ(load()->version, "1") << age;
    EXPECT_EQ(*env.prefs.getString("location_units_version"), "1");
  }
}

TEST_F(LandUnitTablesLoad, AStaleCacheIsReplacedByANewVersion) {
  // One millisecond past the limit: 43,200,001 ms, where 43,200,000 still counts as fresh.
  cache("1", 12 * kHour + 1);
  env.serve(test::smallTables("2"));
  EXPECT_EQ(load()->version, "2");
  EXPECT_EQ(*env.prefs.getString("location_units_version"), "2");
  EXPECT_EQ(*env.prefs.getInt("location_units_last_fetch"), kNow);
}

TEST_F(LandUnitTablesLoad, TheSameVersionOnlyMovesTheFetchTime) {
  cache("1", 13 * kHour);
  const QString before = *env.prefs.getString("location_units_data");
  Json changed = test::smallTables("1");
  // Different content under an unchanged version: if load took the served document, the name would
  // read "Changed" instead of "Nepal".
  changed["countries"][2]["name"] = "Changed";
  env.serve(changed);
  test::WriteLog log(env.prefs);
  EXPECT_EQ(load()->countries[2].name, "Nepal");
  EXPECT_EQ(log.keys, QStringList{"location_units_last_fetch"});
  EXPECT_EQ(*env.prefs.getString("location_units_data"), before);
}

TEST_F(LandUnitTablesLoad, AFailedOrBadRefreshKeepsTheCacheAndTriesAgainNextStart) {
  Json noStates = test::smallTables("5");
  // Still valid JSON, so it has to be turned down for its structure, not by the parser.
  noStates["countries"][1]["states"][1].erase("units");
  Json noLengthUnits = test::smallTables("6");
  noLengthUnits["measuring_units"] = Json::array();
  const std::vector<std::pair<const char*, std::optional<QByteArray>>> answers = {
      {"404", std::nullopt},
      {"not JSON", QByteArray("<html>busy</html>")},
      {"a JSON list", QByteArray("[1,2]")},
      {"a state without units", QByteArray::fromStdString(noStates.dump())},
      {"no length units", QByteArray::fromStdString(noLengthUnits.dump())},
  };
  for (const auto& [what, body] : answers) {
    cache("1", 20 * kHour);
    if (body) env.serveText(*body); else env.stopServing();
    // Created after cache(), so the log holds only the writes made by load.
    test::WriteLog log(env.prefs);
    const auto root = load();
    ASSERT_TRUE(root) << what;
    EXPECT_EQ(root->version, "1") << what;
    // Not even the fetch time moves. The cache therefore stays 20 hours old, and the next load
    // asks again.
    EXPECT_TRUE(log.keys.isEmpty()) << what;
  }
}

TEST_F(LandUnitTablesLoad, AnUnreadableCacheCountsAsNone) {
  env.prefs.setString("location_units_version", "1");
  env.prefs.setString("location_units_data", "{not json");
  // One hour old would be fresh, so it is the unreadable document, not its age, that leads to the
  // fetch.
  env.prefs.setInt("location_units_last_fetch", kNow - kHour);
  env.serve(test::smallTables("1"));  // same version as the broken cache: still written again
  EXPECT_EQ(load()->version, "1");
  EXPECT_EQ(Json::parse(env.prefs.getString("location_units_data")->toStdString()), test::smallTables("1"));
}

TEST_F(LandUnitTablesLoad, WithoutCacheOrAnswerTheShippedTablesServeAndNothingIsStored) {
  env.ship(test::smallTables("shipped"));
  env.stopServing();
  EXPECT_EQ(load()->version, "shipped");
  EXPECT_TRUE(env.prefs.keys().isEmpty());

  // A cache that cannot be read, and no answer: the shipped tables, the broken cache untouched.
  env.prefs.setString("location_units_data", "[]");
  EXPECT_EQ(load()->version, "shipped");
  EXPECT_EQ(*env.prefs.getString("location_units_data"), "[]");
}

TEST_F(LandUnitTablesLoad, NothingAtAllGivesNone) {
  env.stopServing();
  EXPECT_FALSE(load().has_value());
}

TEST_F(LandUnitTablesLoad, ReadsARemoteHostByItsCharset) {
  test::ConfigHostServer server;
  env.useHost(server.baseUrl());
  Json tables = test::smallTables("1");
  // In Latin-1 "é" is the single byte E9, which followed by "p" is not valid UTF-8, so ignoring
  // the declared charset would spoil the name.
  tables["countries"][2]["name"] = "Népal";
  // Latin-1 bytes declared as such.
  server.set("location_units.json", {200, QString::fromStdString(tables.dump()).toLatin1(), "application/json; charset=iso-8859-1"});
  const auto root = load();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->countries[2].name, QString::fromUtf8("Népal"));
  EXPECT_EQ(server.hits("location_units.json"), 1);

  // A server error later: the cache serves.
  server.setJson("location_units.json", "{}", 500);
  // The first load stored kNow as its fetch time, so 13 hours later the cache is stale and a
  // second request goes out. The name must also have survived being stored and read back.
  EXPECT_EQ(load(kNow + 13 * kHour)->countries[2].name, QString::fromUtf8("Népal"));
  EXPECT_EQ(server.hits("location_units.json"), 2);
}

TEST_F(LandUnitTablesLoad, ALastFetchInTheFutureCountsAsStale) {
  // The clock went back a day since the last fetch: without this the tables would never refresh.
  cache("1", -24 * kHour);
  // The stored time is kNow + 24 h, which gives an age of minus 24 h. A check for "at most 12
  // hours" alone would take that as fresh.
  env.serve(test::smallTables("2"));
  EXPECT_EQ(load()->version, "2");
  EXPECT_EQ(*env.prefs.getInt("location_units_last_fetch"), kNow);
}

TEST_F(LandUnitTablesLoad, AKillBetweenTheCacheWritesNeverLeavesAVersionWithoutItsTables) {
  cache("1", 13 * kHour);
  Json broken = test::smallTables("2");
  broken["countries"][2]["name"] = "Broken";
  env.serve(broken);
  // The file as a kill right after the first cache write would leave it.
  const QString file = env.prefs.filePath();
  const QString killed = env.home.file("killed.json");
  QObject context;
  QObject::connect(&env.prefs, &platform::PreferenceStore::changed, &context, [&](const QString& key) {
    // Only the first change is copied, because the copy then exists. With the document written
    // first, the copy holds the new tables beside the old version "1".
    if (key.startsWith("location_units_") && !QFile::exists(killed)) QFile::copy(file, killed);
  });
  ASSERT_EQ(load()->version, "2");

  // The next start finds that file; the publisher has mended the document under the same version.
  platform::PreferenceStore restarted(killed);
  // Had the version been written first, the copy would claim "2" with the old tables, and this
  // answer, also "2", would only move the fetch time. With "1" stored, the versions differ and the
  // mended document is written.
  Json mended = test::smallTables("2");
  mended["countries"][2]["name"] = "Mended";
  env.serve(mended);
  // The copy still has the fetch time kNow - 13 h, so it is 27 hours old here and a fetch is due.
  const auto root = test::runTask(LocationUnitService::load(restarted, env.http, env.settings, kNow + 14 * kHour));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->countries[2].name, "Mended");
  EXPECT_EQ(*restarted.getString("location_units_version"), "2");
}

TEST_F(LandUnitTablesLoad, ASlowRefreshDoesNotHoldBackAGoodCache) {
  test::ConfigHostServer server;
  env.useHost(server.baseUrl());
  // The deadline lies a second beyond the grace period, so load has to return because the grace
  // ran out, not because the request failed.
  env.http.setDeadline(LocationUnitService::kCacheGraceMs + 1000);
  cache("1", 13 * kHour);
  // A byte every 2 s: never silent long enough for the transfer time-out.
  server.set("location_units.json", {200, QByteArray::fromStdString(test::smallTables("2").dump()), "application/json", {}, 2000});
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(load()->version, "1");
  // The 900 ms margin stays below the extra 1000 ms of the deadline, so waiting for the deadline
  // would fail here.
  EXPECT_LT(clock.elapsed(), LocationUnitService::kCacheGraceMs + 900);
  // The refresh goes on alone until its deadline cuts it off; nothing is stored.
  QTest::qWait(1500);
  EXPECT_EQ(*env.prefs.getString("location_units_version"), "1");
  EXPECT_EQ(*env.prefs.getInt("location_units_last_fetch"), kNow - 13 * kHour);
}

TEST_F(LandUnitTablesLoad, ANewCountryWithoutActiveStatesDoesNotBlockTheUpdate) {
  cache("1", 13 * kHour);
  Json tables = test::smallTables("2");
  // Placed first in the list, with its only state inactive and its units empty. An empty list is
  // accepted, unlike the missing "units" key in the bad answers above.
  tables["countries"].insert(tables["countries"].begin(), Json::parse(R"(
      {"key": "BD", "name": "Bangladesh", "states": [{"key": "d", "name": "Dhaka", "isActive": false, "units": []}]})"));
  env.serve(tables);
  EXPECT_EQ(load()->version, "2");
  EXPECT_EQ(*env.prefs.getString("location_units_version"), "2");
}

}  // namespace
}  // namespace zemlora

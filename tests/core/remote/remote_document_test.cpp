/*
 * Tests how a remote JSON document is read, fetched and cached. The parse test hands raw bytes to
 * RemoteDocument::parse; the fixture tests serve doc.json from a test host, run refresh and then
 * look into the preferences. Those tests build a fresh RemoteDocument for each call, so the shared
 * preference store carries the state from one refresh to the next. The check callback decides
 * whether a downloaded document is taken and which part of it is cached.
 */
#include <gtest/gtest.h>

#include "config_host_server.h"
#include "core/remote/remote_document.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;

// The depth of the result equals the argument when inside is a plain value: nested(2) gives [[1]].
QByteArray nested(int depth, const QByteArray& inside = "1") {
  return QByteArray(depth, '[') + inside + QByteArray(depth, ']');
}

TEST(RemoteDocumentParse, RefusesWhatIsNotJsonTooDeepOrTooLong) {
  struct Case {
    const char* what;
    QByteArray text;
    bool readable;
  };
  const std::vector<Case> cases = {
      {"an object", R"({"a": [1, {"b": null}]})", true},
      {"64 levels", nested(64), true},
      {"65 levels", nested(65), false},
      {"100,000 levels in a key", "{\"version\": \"1\", \"extra\": " + nested(100000) + "}", false},
      {"100,000 open objects", QByteArray(100000, '{'), false},
      {"not JSON", "<html>", false},
      {"two documents", "{} {}", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoteDocument::parse(c.text).has_value(), c.readable) << c.what;
  // Blanks count towards the limit, which is inclusive: 101 + 2 = 103 bytes are refused, 98 + 2 =
  // 100 are read.
  EXPECT_FALSE(RemoteDocument::parse(QByteArray(101, ' ') + "{}", 100));
  EXPECT_TRUE(RemoteDocument::parse(QByteArray(98, ' ') + "{}", 100));
}

class RemoteDocumentCache : public ::testing::Test {
protected:
  RemoteDocumentCache()
      : settings(platform::Settings::fromJson({{"configHost", host.baseUrl().toStdString()}}, home.file("data"))) {}
  RemoteDocument document(RemoteDocument::VersionType type = RemoteDocument::VersionType::Text) {
    RemoteDocument::Spec spec;
    spec.fileName = "doc.json";
    spec.dataKey = "doc_data";
    spec.versionKey = "doc_version";
    spec.versionType = type;
    spec.maxBytes = 1000;
    return RemoteDocument(prefs, http, settings, spec);
  }
  // Takes every object with a text "version", caching its "items".
  static std::optional<RemoteDocument::Update> check(const Json& d) {
    // An empty result here is what makes refresh report Rejected.
    if (!d.is_object() || !d.contains("version")) return std::nullopt;
    // The version is passed on in its own JSON type, so a number gets through this callback and
    // the refresh ends as NotStored instead.
    return RemoteDocument::Update{d["version"], d.value("items", Json::array())};
  }

  // Members are built in this order: settings must stay after host and home, because its
  // initialiser uses both.
  test::TempHome home;
  test::ConfigHostServer host;
  platform::PreferenceStore prefs{home.file("prefs.json")};
  platform::NetworkHttpClient http;
  platform::Settings settings;
};

TEST_F(RemoteDocumentCache, CachesTheValueBeforeItsVersionAndOnlyForANewVersion) {
  QStringList written;
  // Declared after written, so it is destroyed first and ends the connection before the list the
  // lambda refers to is gone.
  QObject context;
  QObject::connect(&prefs, &platform::PreferenceStore::changed, &context, [&](const QString& key) { written << key; });
  host.setJson("doc.json", R"({"version": "1", "items": [1]})");
  EXPECT_EQ(test::runTask(document().refresh(check)), RemoteDocument::Refresh::Stored);
  // With the version written last, a stop between the two writes leaves the old version in place,
  // and the next refresh stores the document again.
  EXPECT_EQ(written, (QStringList{"doc_data", "doc_version"}));
  EXPECT_EQ(*document().cached(), Json::parse("[1]"));
  EXPECT_EQ(test::runTask(document().refresh(check)), RemoteDocument::Refresh::Unchanged);
  // The second argument forces a store although the version is still "1"; with no writes from the
  // unchanged refresh, the count goes from 2 to 4.
  EXPECT_EQ(test::runTask(document().refresh(check, true)), RemoteDocument::Refresh::Stored);
  EXPECT_EQ(written.size(), 4);
}

TEST_F(RemoteDocumentCache, ABadOrRejectedDocumentLeavesTheCache) {
  host.setJson("doc.json", R"({"version": "1", "items": [1]})");
  ASSERT_EQ(test::runTask(document().refresh(check)), RemoteDocument::Refresh::Stored);
  const QString before = *prefs.getString("doc_data");
  struct Case {
    const char* what;
    test::ConfigHostServer::Answer answer;
    RemoteDocument::Refresh outcome;
  };
  const std::vector<Case> cases = {
      {"deep", {200, "{\"version\": \"2\", \"items\": " + nested(100000) + "}"}, RemoteDocument::Refresh::Failed},
      {"too long", {200, "{\"version\": \"2\", \"items\": \"" + QByteArray(2000, 'x') + "\"}"}, RemoteDocument::Refresh::Failed},
      {"server error", {500, R"({"version": "2"})"}, RemoteDocument::Refresh::Failed},
      {"rejected", {200, R"({"items": [2]})"}, RemoteDocument::Refresh::Rejected},
      {"version of the wrong type", {200, R"({"version": 2, "items": [2]})"}, RemoteDocument::Refresh::NotStored},
  };
  // The cache is not reset between cases, so each one must leave it as the first refresh did.
  for (const Case& c : cases) {
    host.set("doc.json", c.answer);
    EXPECT_EQ(test::runTask(document().refresh(check)), c.outcome) << c.what;
    EXPECT_EQ(*prefs.getString("doc_data"), before) << c.what;
    EXPECT_EQ(*prefs.getString("doc_version"), "1") << c.what;
  }
}

TEST_F(RemoteDocumentCache, ACachedValueThatCannotBeReadCountsAsNone) {
  // Written straight to the preferences, past the checks of refresh, so cached() itself has to
  // cope with the text.
  prefs.setString("doc_data", QString::fromLatin1(nested(100000)));
  EXPECT_FALSE(document().cached());
  prefs.setString("doc_data", "[1]");
  EXPECT_EQ(*document().cached(), Json::parse("[1]"));
  prefs.setInt("doc_version", 4);
  EXPECT_EQ(*document(RemoteDocument::VersionType::Integer).storedVersion(), Json(4));
  EXPECT_FALSE(document().storedVersion());  // a number where text is kept reads as absent
}

}  // namespace
}  // namespace zemlora

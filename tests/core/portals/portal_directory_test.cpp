/*
 * Feeds hand-built JSON to the portal directory model and checks what it accepts, what it refuses
 * and how the accepted portals behave. The helpers portal() and document() build a small valid
 * directory, which tests use as it is or damage in one place before
 * OnlinePortalRootModel::fromJson reads it. The icon and address tests skip the parser and set
 * fields on a bare OnlinePortalModel, while the search test runs a parsed root through
 * OnlinePortalProvider::filter.
 */
#include <gtest/gtest.h>

#include "core/portals/online_portal_model.h"
#include "core/portals/online_portal_provider.h"
#include "core/portals/online_portal_root_model.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;

// Leaves out "open_mode" and gives the subtitle the form "About <title>", which the search test
// relies on for its subtitle matches.
Json portal(const char* id, const char* title, Json keywords = Json::array()) {
  return Json{{"id", id}, {"icon", "public"}, {"title", title}, {"subtitle", std::string("About ") + title},
              {"url", "https://example.gov.in"}, {"keywords", keywords}};
}

Json document(Json portals) {
  return Json{{"version", "1"}, {"theme", {{"card_color", "#FFFFFF"}}}, {"portals", std::move(portals)}};
}

TEST(PortalDocument, ReadsPortalsInOrderWithTheirDefaults) {
  // Lacks both "keywords" and "open_mode", so the expectations on portals[1] show the values the
  // parser fills in.
  Json bare{{"id", "b"}, {"icon", "account_balance"}, {"title", "B"}, {"subtitle", "s"}, {"url", "https://b.in"}};
  const OnlinePortalRootModel root = OnlinePortalRootModel::fromJson(document({portal("a", "A", {"x"}), bare}));
  EXPECT_EQ(root.version, "1");
  ASSERT_EQ(root.portals.size(), 2);
  EXPECT_EQ(root.portals[0].title, "A");
  EXPECT_EQ(root.portals[0].keywords, QStringList{"x"});
  EXPECT_EQ(root.portals[1].openMode, "external");
  EXPECT_TRUE(root.portals[1].keywords.isEmpty());
  EXPECT_TRUE(root.portals[1].opensInBrowser());
  EXPECT_EQ(root.portals[1].iconGlyph(), "account_balance");
}

TEST(PortalDocument, RefusesDocumentsThatBreakTheRules) {
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
  };
  // Each entry breaks one rule of an otherwise valid document, so a missing exception points to
  // that rule alone.
  const std::vector<Case> cases = {
      {"not an object", [](Json& d) { d = Json::array(); }},
      {"no version", [](Json& d) { d.erase("version"); }},
      {"numeric version", [](Json& d) { d["version"] = 3; }},
      {"no theme", [](Json& d) { d.erase("theme"); }},
      {"card colour not a text", [](Json& d) { d["theme"]["card_color"] = 5; }},
      {"portals not a list", [](Json& d) { d["portals"] = Json::object(); }},
      {"portal not an object", [](Json& d) { d["portals"].push_back("x"); }},
      {"portal without id", [](Json& d) { d["portals"][0].erase("id"); }},
      {"numeric id", [](Json& d) { d["portals"][0]["id"] = 1; }},
      {"url missing", [](Json& d) { d["portals"][0].erase("url"); }},
      {"title null", [](Json& d) { d["portals"][0]["title"] = nullptr; }},
      {"open mode not a text", [](Json& d) { d["portals"][0]["open_mode"] = true; }},
      {"keywords not a list", [](Json& d) { d["portals"][0]["keywords"] = "land"; }},
      {"keyword not a text", [](Json& d) { d["portals"][0]["keywords"] = {"a", 2}; }},
      {"too many portals",
       [](Json& d) {
         // One portal is already in the document, so adding kMaxPortals more makes the list one
         // longer than the limit.
         for (std::size_t i = 0; i < OnlinePortalRootModel::kMaxPortals; ++i) d["portals"].push_back(portal("p", "P"));
       }},
  };
  for (const Case& c : cases) {
    Json d = document({portal("a", "A")});
    c.spoil(d);
    // The exception type matters: an error of the JSON library that escaped fromJson unconverted
    // would fail the test too.
    EXPECT_THROW(OnlinePortalRootModel::fromJson(d), PortalDocumentError) << c.name;
  }
}

TEST(PortalDocument, UnknownIconsShowTheGlobe) {
  OnlinePortalModel p;
  // The lookup is exact, so "ACCOUNT_BALANCE" falls back to the globe although "account_balance"
  // is a known icon.
  for (const char* icon : {"public", "", "home", "ACCOUNT_BALANCE"}) {
    p.icon = QString::fromUtf8(icon);
    EXPECT_EQ(p.iconGlyph(), "public") << icon;
  }
}

TEST(PortalDocument, OnlyWebAddressesWithAHostGoToTheBrowser) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://bhulekh.example.gov.in/search?q=1", true},
      {"http://landrecords.example.in", true},
      {"  HTTPS://example.in  ", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.in", false},
      {"mailto:a@example.in", false},
      {"https://", false},
      {"example.in", false},
      {"", false},
  };
  OnlinePortalModel p;
  for (const auto& [url, opens] : cases) {
    p.url = QString::fromUtf8(url);
    EXPECT_EQ(p.browserUrl().has_value(), opens) << url;
  }
}

// Search is a plain substring test and the search text is not trimmed: "bhumi" is found in
// "Mahabhumi", but "bhumi " finds nothing because no text has a blank after that word.
TEST(PortalSearch, MatchesTitleSubtitleOrKeywordIgnoringCase) {
  OnlinePortalRootModel root = OnlinePortalRootModel::fromJson(document({
      portal("bihar", "Bihar Bhumi", {"jamabandi", "lagan"}),
      portal("up", "UP Bhulekh", {"khatauni"}),
      portal("mh", "Mahabhumi", {"7/12 extract"}),
  }));
  auto titles = [&](const QString& search) {
    QStringList found;
    for (const OnlinePortalModel& p : OnlinePortalProvider::filter(root, search)) found << p.title;
    return found;
  };
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"", {"Bihar Bhumi", "UP Bhulekh", "Mahabhumi"}},
      {"JAMABANDI", {"Bihar Bhumi"}},            // capitals find a small-letter keyword
      {"bhumi", {"Bihar Bhumi", "Mahabhumi"}},  // document order kept
      {"about up", {"UP Bhulekh"}},              // the subtitle counts
      {"7/12 ", {"Mahabhumi"}},                 // a trailing blank must be in the text
      {"bhumi ", {}},
      {" ", {"Bihar Bhumi", "UP Bhulekh", "Mahabhumi"}},  // every subtitle has a blank
      {"odisha", {}},
  };
  for (const auto& [search, expected] : cases) EXPECT_EQ(titles(search), expected) << search.toStdString();
  // A directory that has not been loaded gives an empty list rather than an error.
  EXPECT_TRUE(OnlinePortalProvider::filter(std::nullopt, "").isEmpty());
}

}  // namespace
}  // namespace zemlora

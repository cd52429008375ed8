/*
 * Checks the text shown on a partition result card. JSON is decoded into a BatwaraResult, build
 * turns that into lines of text or refuses it, and forEntry does both starting from a history
 * entry. An empty return at either stage means the caller shows the ordinary card instead.
 */
#include <gtest/gtest.h>

#include "core/partition/batwara_card_content.h"

using zemlora::BatwaraCardContent;
using zemlora::BatwaraResult;
using zemlora::CalculationHistoryModel;
using Json = nlohmann::ordered_json;

namespace {

// Dereferences the decoded result unchecked, so pass only text that fromJson accepts. Malformed
// records call fromJson directly.
BatwaraResult resultOf(const char* text) { return *BatwaraResult::fromJson(Json::parse(text)); }

// The rows fit 1901 sq.ft to a Kattha and 95.05 to a Dhur: 1996.05 is 1901 + 95.05, hence 1
// Kattha, 1.00 Dhur. 1900.99 is just short of a Kattha, so its Dhur part rounds up to 20.00.
TEST(BatwaraCardContent, BiharUnits) {
  struct Case { double sqft; const char* text; };
  const Case cases[] = {
      {3802, "2 Kattha, 0.00 Dhur (8.734 Decimal)"},
      {1900.99, "0 Kattha, 20.00 Dhur (4.367 Decimal)"},  // Dhur is not carried into Kattha
      {0, "0 Kattha, 0.00 Dhur (0.000 Decimal)"},
      {1996.05, "1 Kattha, 1.00 Dhur (4.585 Decimal)"},
  };
  for (const Case& c : cases) EXPECT_EQ(BatwaraCardContent::biharUnits(c.sqft), QString::fromUtf8(c.text)) << c.sqft;
}

// Plot B has no polygon and the second side has no points, and the card is still built. Side
// labels follow the number of segments, not of points: two segments give ab and bc, then the next
// side goes on with cd.
TEST(BatwaraCardContent, TextsOfAWellFormedResult) {
  const auto card = BatwaraCardContent::build(resultOf(R"({
    "total_area": 3802,
    "plots": [{"name": "A", "area": 1901.0, "polygon": [[0,0],[10,0],[10,10]]}, {"name": "B", "area": 1900.5}],
    "main_sides": [{"points": [[0,0],[10,0]], "segments": [40, 12.5]}, {"segments": [7.0]}],
    "internal_lines": [{"name": "L1", "length": 20.25, "line": [[0,0],[5,5]]}]
  })"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->totalLine, "Total Area: 3802.00 sq.ft");
  EXPECT_EQ(card->plotLines, QStringList({QStringLiteral("Plot A → Area: 1901.0 sq.ft"),
                                          QStringLiteral("Plot B → Area: 1900.5 sq.ft")}));
  EXPECT_EQ(card->biharPlotLines[0], QStringLiteral("Plot A → 1 Kattha, 0.00 Dhur (4.367 Decimal)"));
  EXPECT_EQ(card->biharTotalLine, "Total (Bihar): 2 Kattha, 0.00 Dhur (8.734 Decimal)");
  // Labels run on across sides; integers as stored, reals keep a decimal.
  EXPECT_EQ(card->sideLines, QStringList({"ab = 40 ft", "bc = 12.5 ft", "cd = 7.0 ft"}));
  EXPECT_EQ(card->internalLineLines, QStringList({"L1 = 20.25 ft"}));
}

// Absent lists count as empty, unlike a field missing inside a plot, side or line, which refuses
// the whole card.
TEST(BatwaraCardContent, EmptyResultHasTotalsAndNoLines) {
  const auto card = BatwaraCardContent::build(resultOf(R"({"total_area": 0.0})"));
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->plotLines.isEmpty() && card->sideLines.isEmpty() && card->internalLineLines.isEmpty());
  EXPECT_EQ(card->totalLine, "Total Area: 0.00 sq.ft");
}

TEST(BatwaraCardContent, MoreThan26CornersGetNumberedLetters) {
  Json raw = {{"total_area", 1.0}};
  Json segments = Json::array();
  // 27 segments in a row need 28 corners: a to z, then a1 and b1. Segment i runs from corner i to
  // corner i + 1, so index 25 is the first to reach a numbered letter.
  for (int i = 0; i < 27; ++i) segments.push_back(1);
  raw["main_sides"] = Json::array({Json{{"segments", segments}}});
  const auto card = BatwaraCardContent::build(*BatwaraResult::fromJson(raw));
  ASSERT_TRUE(card);
  ASSERT_EQ(card->sideLines.size(), 27);
  EXPECT_EQ(card->sideLines[24], "yz = 1 ft");
  EXPECT_EQ(card->sideLines[25], "za1 = 1 ft");
  EXPECT_EQ(card->sideLines[26], "a1b1 = 1 ft");
}

TEST(BatwaraCardContent, DepartingRecordsFallBackToTheOrdinaryCard) {
  const char* cases[] = {
      R"({"total_area": 1, "plots": [{"area": 1}]})",                       // plot without name
      R"({"total_area": 1, "plots": [{"name": "A"}]})",                     // plot without area
      R"({"total_area": 1, "plots": [{"name": "A", "area": "1"}]})",        // area not a number
      R"({"total_area": 1, "plots": [7]})",                                 // plot not an object
      R"({"total_area": 1, "plots": [{"name": "A", "area": 1, "polygon": [[0]]}]})",
      R"({"total_area": 1, "main_sides": [{"points": [[0,0]]}]})",          // side without segments
      R"({"total_area": 1, "main_sides": [{"segments": ["4"]}]})",
      R"({"total_area": 1, "internal_lines": [{"name": "L"}]})",
      R"({"total_area": 1, "internal_lines": [{"name": "L", "length": 2, "line": 5}]})",
  };
  for (const char* text : cases) {
    // Refused where it is read or where the card is built, always with a reason.
    QString why;
    // Both stages write to the same string, so the reason is there whichever one refuses. The &&
    // below keeps build from running on a result that was not decoded.
    const auto result = BatwaraResult::fromJson(Json::parse(text), &why);
    EXPECT_FALSE(result && BatwaraCardContent::build(*result, &why)) << text;
    EXPECT_FALSE(why.isEmpty()) << text;
  }
}

TEST(BatwaraCardContent, ForEntryTellsPartitionEntriesApart) {
  CalculationHistoryModel entry;
  entry.screenName = QStringLiteral("Batwara");
  EXPECT_FALSE(BatwaraCardContent::forEntry(entry));  // no stored result: ordinary card
  entry.batwaraRaw = Json::parse(R"({"total_area": "lots"})");
  EXPECT_FALSE(BatwaraCardContent::forEntry(entry));  // undecodable: ordinary card
  entry.batwaraRaw = Json::parse(R"({"total_area": 3802})");
  const auto card = BatwaraCardContent::forEntry(entry);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->result.totalArea.value(), 3802);
  // The valid stored result is still in the entry, so the screen name alone decides here.
  entry.screenName = QStringLiteral("Rectangle Area");
  EXPECT_FALSE(BatwaraCardContent::forEntry(entry));
}

}  // namespace

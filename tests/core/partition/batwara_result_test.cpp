/*
 * Reads BatwaraResult records from parsed JSON and writes them back, checking that numbers keep
 * their written form and that another shape fails with an error text. The total area is required,
 * while lists and item keys may be absent or null. Corner labels are tested apart from the JSON.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/partition/batwara_result.h"

using zemlora::BatwaraResult;
using Json = nlohmann::ordered_json;

namespace {

TEST(BatwaraResult, ReadsNumbersListsAndTypedItems) {
  // Only the required key is present, and as an integer: value() gives it as a double, and the
  // absent lists read as empty.
  const auto integer = BatwaraResult::fromJson(Json::parse(R"({"total_area":3802})"));
  ASSERT_TRUE(integer);
  EXPECT_EQ(integer->totalArea.value(), 3802.0);
  EXPECT_TRUE(integer->plots.empty() && integer->mainSides.empty() && integer->internalLines.empty());

  const auto full = BatwaraResult::fromJson(Json::parse(
      R"({"total_area":12.5,"plots":[{"name":"A"},{"polygon":[[0,0],[4.5,-1]],"area":7,"name":null}],"main_sides":null,
          "internal_lines":[{"length":3}]})"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->totalArea.value(), 12.5);
  ASSERT_EQ(full->plots.size(), 2u);  // items need not carry every key
  EXPECT_EQ(full->plots[0].name, QStringLiteral("A"));
  // Absent keys leave the optionals empty, so a missing area differs from an area of zero.
  EXPECT_FALSE(full->plots[0].area || full->plots[0].polygon);
  EXPECT_FALSE(full->plots[1].name);  // null is absent
  EXPECT_EQ(full->plots[1].area->value(), 7);
  EXPECT_EQ(*full->plots[1].polygon, QList<QPointF>({{0, 0}, {4.5, -1}}));
  EXPECT_TRUE(full->mainSides.empty());
  ASSERT_EQ(full->internalLines.size(), 1u);
  // The number remembers it was written as an integer, so its text is 3 and not 3.0.
  EXPECT_EQ(full->internalLines[0].length->text(), "3");
}

TEST(BatwaraResult, StoredFormRoundTripsUnchanged) {
  // Integers and reals stay as written; points are reals.
  const char* stored[] = {
      R"({"total_area":3802,"plots":[],"main_sides":[],"internal_lines":[]})",
      R"({"total_area":3802.5,"plots":[{"polygon":[[0.0,0.0],[40.0,0.0],[40.0,47.525],[0.0,47.525]],"name":"A","area":1901.0},)"
      R"({"polygon":[[40.0,0.0],[80.0,0.0],[80.0,47.525]],"name":"B","area":1901}],)"
      R"("main_sides":[{"points":[[0.0,0.0],[80.0,0.0]],"segments":[40,40.0]},{"points":[[80.0,0.0],[80.0,47.525]],"segments":[47.525]}],)"
      R"("internal_lines":[{"line":[[40.0,0.0],[40.0,47.525]],"name":"L1","length":47.525}]})",
      R"({"total_area":1.0,"plots":[{"name":"A"}],"main_sides":[{}],"internal_lines":[{"line":[]}]})",
  };
  for (const char* text : stored) {
    const Json json = Json::parse(text);
    const auto result = BatwaraResult::fromJson(json);
    ASSERT_TRUE(result) << text;
    // Compares with the dump of the parsed input, so spacing cannot matter. ordered_json keeps
    // keys in insertion order, which makes key order part of the check. In the samples, area
    // 1901.0 and 1901 must stay different.
    EXPECT_EQ(result->toJson().dump(), json.dump()) << text;
  }
}

TEST(BatwaraResult, FailsOnAnotherForm) {
  // Apart from the first rows and the bare list, total_area is valid, so the failure comes from
  // the list or item. Points need exactly two numbers: both [0] and [1,2,3] are refused.
  const char* cases[] = {
      R"({})", R"({"total_area":"12"})", R"({"total_area":null})", R"({"total_area":true})",
      R"({"total_area":1,"plots":{}})", R"({"total_area":1,"main_sides":"ab"})", R"({"total_area":1,"internal_lines":3})",
      R"([1])",
      R"({"total_area":1,"plots":[7]})",                                  // an item that is no object
      R"({"total_area":1,"plots":[{"name":3}]})",
      R"({"total_area":1,"plots":[{"area":"12"}]})",
      R"({"total_area":1,"plots":[{"polygon":[[0]]}]})",
      R"({"total_area":1,"plots":[{"polygon":[[0,"1"]]}]})",
      R"({"total_area":1,"main_sides":[{"segments":["4"]}]})",
      R"({"total_area":1,"main_sides":[{"segments":4}]})",
      R"({"total_area":1,"main_sides":[{"points":5}]})",
      R"({"total_area":1,"internal_lines":[{"length":true}]})",
      R"({"total_area":1,"internal_lines":[{"line":[[1,2,3]]}]})",
  };
  for (const char* text : cases) {
    QString error;
    EXPECT_FALSE(BatwaraResult::fromJson(Json::parse(text), &error)) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
  }
}

TEST(BatwaraResult, PointsMustBeFinite) {
  // JSON text cannot carry them, but a record built in memory can.
  Json json = Json::parse(R"({"total_area":1,"plots":[{"polygon":[[0,0]]}]})");
  // Replaces the y of the first point after parsing.
  json["plots"][0]["polygon"][0][1] = std::numeric_limits<double>::infinity();
  QString error;
  EXPECT_FALSE(BatwaraResult::fromJson(json, &error));
  EXPECT_FALSE(error.isEmpty());
}

// The letter is the index modulo 26 and the number is the index divided by 26, left out while
// zero. So 27 gives remainder 1 and quotient 1: b1.
TEST(BatwaraResult, CornerLabelsGoOnPastZ) {
  EXPECT_EQ(BatwaraResult::cornerLabel(0), "a");
  EXPECT_EQ(BatwaraResult::cornerLabel(25), "z");
  EXPECT_EQ(BatwaraResult::cornerLabel(26), "a1");
  EXPECT_EQ(BatwaraResult::cornerLabel(27), "b1");
  EXPECT_EQ(BatwaraResult::cornerLabel(52), "a2");
}

}  // namespace

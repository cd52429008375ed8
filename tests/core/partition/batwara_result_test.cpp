#include <gtest/gtest.h>

#include "core/partition/batwara_result.h"

using zemlora::BatwaraResult;
using Json = nlohmann::ordered_json;

namespace {

TEST(BatwaraResult, ReadsNumbersAndListsAndKeepsItemsRaw) {
  const auto integer = BatwaraResult::fromJson(Json::parse(R"({"total_area":3802})"));
  ASSERT_TRUE(integer);
  EXPECT_EQ(integer->totalArea, 3802.0);
  EXPECT_TRUE(integer->plots.empty() && integer->mainSides.empty() && integer->internalLines.empty());

  const auto full = BatwaraResult::fromJson(Json::parse(
      R"({"total_area":12.5,"plots":[{"name":"A"},7,"x"],"main_sides":null,"internal_lines":[{"length":3}]})"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->totalArea, 12.5);
  ASSERT_EQ(full->plots.size(), 3u);  // items are not looked at
  EXPECT_EQ(full->plots[1], 7);
  EXPECT_TRUE(full->mainSides.empty());
  EXPECT_EQ(full->internalLines.size(), 1u);
}

TEST(BatwaraResult, FailsOnAnotherForm) {
  const char* cases[] = {
      R"({})", R"({"total_area":"12"})", R"({"total_area":null})", R"({"total_area":true})",
      R"({"total_area":1,"plots":{}})", R"({"total_area":1,"main_sides":"ab"})", R"({"total_area":1,"internal_lines":3})",
      R"([1])",
  };
  for (const char* text : cases) {
    QString error;
    EXPECT_FALSE(BatwaraResult::fromJson(Json::parse(text), &error)) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
  }
}

TEST(BatwaraResult, CornerLabelsGoOnPastZ) {
  EXPECT_EQ(BatwaraResult::cornerLabel(0), "a");
  EXPECT_EQ(BatwaraResult::cornerLabel(25), "z");
  EXPECT_EQ(BatwaraResult::cornerLabel(26), "a1");
  EXPECT_EQ(BatwaraResult::cornerLabel(27), "b1");
  EXPECT_EQ(BatwaraResult::cornerLabel(52), "a2");
}

}  // namespace

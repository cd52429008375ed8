/*
 * Checks parseJsonBounded at its depth limit and against the JSON library itself. Two helpers
 * generate the large inputs as text, and a table pairs each input with whether it should be
 * accepted. A rejected document comes back as a discarded value, so the tests ask is_discarded()
 * and expect no exception.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/parse_json_bounded.h"

using zemlora::platform::kMaxJsonDepth;
using zemlora::platform::parseJsonBounded;

namespace {

// Wraps inner in depth levels. Objects need a key at each level: nested(2, '{', '}') gives
// {"k":{"k":1}}, while nested(2, '[', ']') gives [[1]].
std::string nested(int depth, char open, char close, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
  text += inner;
  text.append(static_cast<std::size_t>(depth), close);
  return text;
}

// Gives count + 1 siblings, because the last one is added without a comma; nesting stays at three
// levels however large count is. A parser that counted opening brackets without subtracting the
// closed ones would reject this.
std::string manySiblings(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += "[[1]],";
  return text + "[[1]]]";
}

struct Case {
  const char* name;
  std::string text;
  bool accepted;
};

}  // namespace

TEST(ParseJsonBounded, AcceptsWhatIsShallowEnoughAndRejectsTheRest) {
  const Case cases[] = {
      {"plain object", R"({"a":[1,"x",{"b":null}],"c":true})", true},
      {"scalar document", "42", true},
      {"arrays at the limit", nested(kMaxJsonDepth, '[', ']'), true},
      {"objects at the limit", nested(kMaxJsonDepth, '{', '}'), true},
      {"arrays one past the limit", nested(kMaxJsonDepth + 1, '[', ']'), false},
      {"objects one past the limit", nested(kMaxJsonDepth + 1, '{', '}'), false},
      {"100,000 deep arrays", nested(100000, '[', ']'), false},
      {"100,000 deep objects", nested(100000, '{', '}'), false},
      {"deep value under a key", R"({"version":3,"extra":)" + nested(100000, '[', ']') + "}", false},
      {"deep and unterminated", std::string(100000, '['), false},
      {"brackets inside a string", "\"" + std::string(100000, '[') + "\"", true},
      {"siblings do not add up", manySiblings(10000), true},
      {"not JSON", "{\"isHindi\": tru", false},
      {"trailing garbage", "{} x", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    const auto parsed = parseJsonBounded(std::string_view(c.text));
    EXPECT_EQ(!parsed.is_discarded(), c.accepted) << c.name;
  }
}

TEST(ParseJsonBounded, GivesTheSameValueAsTheLibraryAndKeepsKeyOrder) {
  const QByteArray text = R"({"z":1,"a":[2.5,-3,"नमस्ते"],"m":{"x":false}})";
  const auto parsed = parseJsonBounded(text);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_EQ(parsed, nlohmann::ordered_json::parse(text.toStdString()));
  // Equal text is possible because the input has no spaces; z staying before a shows that keys are
  // not sorted.
  EXPECT_EQ(parsed.dump(), text.toStdString());
  EXPECT_TRUE(parsed["a"][1].is_number_integer());

  const auto unordered = parseJsonBounded<nlohmann::json>(text);
  EXPECT_EQ(unordered["m"]["x"], false);
}

TEST(ParseJsonBounded, TheLimitCanBeNarrowed) {
  EXPECT_FALSE(parseJsonBounded(std::string_view("[[1]]"), 2).is_discarded());
  EXPECT_TRUE(parseJsonBounded(std::string_view("[[[1]]]"), 2).is_discarded());
  // The innermost object is empty but still counts as a third level.
  EXPECT_TRUE(parseJsonBounded(std::string_view("{\"a\":{\"b\":{}}}"), 2).is_discarded());
}

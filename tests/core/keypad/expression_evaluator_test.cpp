/*
 * Runs evaluate() on short texts and inspects the optional double it returns. A value means the
 * text was accepted as a whole, and an empty optional means it was refused. Accepted sums, IEEE
 * edge values, refused texts and the length limit are checked in turn, and the tests share no
 * state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/keypad/expression_evaluator.h"

using zemlora::ExpressionEvaluator::evaluate;
using zemlora::ExpressionEvaluator::kMaxLength;

namespace {

TEST(ExpressionEvaluatorTest, ReadsTheKeypadLanguage) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},         {"1.5", 1.5},      {".5", 0.5},           {"5.", 5},
      {"2+3*4", 14},      {"2*3+4", 10},     {"8-2-1", 5},          {"8/2/2", 2},
      {"-5*3", -15},      {"+5", 5},         {"--5", 5},            {"5*-2", -10},
      {"sqrt(9)", 3},     {"sqrt(2.25)", 1.5}, {"sqrt(9)+sqrt(16)", 7}, {"2sqrt(9)", 6},
      {"-sqrt(4)", -2},   {"1e-7*10", 1e-6}, {"1e+21/1e21", 1},     {"1E2", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = evaluate(QString::fromUtf8(c.text));
    ASSERT_TRUE(value.has_value());
    EXPECT_DOUBLE_EQ(*value, c.value);
  }
}

TEST(ExpressionEvaluatorTest, DivisionByZeroFollowsIeeeArithmetic) {
  // An optional equals a plain double only when it holds a value, so a refused text would fail
  // this comparison too.
  EXPECT_EQ(evaluate(QStringLiteral("1/0")), std::numeric_limits<double>::infinity());
  EXPECT_EQ(evaluate(QStringLiteral("-1/0")), -std::numeric_limits<double>::infinity());
  // NaN is unequal even to itself, so the optional is unwrapped and tested with isnan.
  EXPECT_TRUE(std::isnan(*evaluate(QStringLiteral("0/0"))));
  // Numbers beyond a double's range read as the arithmetic would give them.
  EXPECT_EQ(evaluate(QString(400, u'9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(evaluate(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0.0);
  EXPECT_EQ(evaluate(QStringLiteral("1e-999")), 0.0);
}

TEST(ExpressionEvaluatorTest, RefusesEverythingElse) {
  const char* refused[] = {
      "", "5+", "*5", "1.2.3", ".", "5..", "sqrt(", "sqrt()", "sqrt(9", "sqrt(-9)", "sqrt(1+1)",
      "sqrt", "(1)", "2^3", "1 + 1", "x", "Error5", "Infinity+1", "NaN", "1e", "5%", "e5", "pi",
      "\xe2\x88\x9a" "9", "5\xc3\x97" "2", "0x10",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(evaluate(QString::fromUtf8(text)).has_value());
  }
}

TEST(ExpressionEvaluatorTest, LongInputIsBounded) {
  QString sum = QStringLiteral("1");
  while (sum.size() + 2 <= kMaxLength) sum += QStringLiteral("+1");
  // Each round adds two characters and one to the result: "1+1+1" has 5 characters and gives (5 +
  // 1) / 2 = 3.
  EXPECT_EQ(evaluate(sum), (sum.size() + 1) / 2);
  // The loop stopped because two more characters would pass kMaxLength, so this otherwise valid
  // sum is refused for its length.
  EXPECT_FALSE(evaluate(sum + QStringLiteral("+1")).has_value());
  // A long run of signs is read without deep recursion.
  EXPECT_EQ(evaluate(QString(kMaxLength - 2, u'-') + QStringLiteral("1")), 1.0);
}

}  // namespace

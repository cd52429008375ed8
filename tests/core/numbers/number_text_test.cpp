/*
 * Checks number formatting and parsing in both directions against tables of exact strings. fixed
 * rounds to a set number of decimals, shortest gives text that parses back to the same double, and
 * parseOrZero closes that loop. tryParse reads the same inputs as parseOrZero and adds whether the
 * text was a number.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/numbers/number_text.h"

using zemlora::NumberText::fixed;
using zemlora::NumberText::parseOrZero;
using zemlora::NumberText::shortest;
using zemlora::NumberText::tryParse;

// 0.125 is an exact binary tie and goes away from zero to 0.13. 1.005 is stored slightly below its
// decimal form, so it gives 1.00.
TEST(NumberText, FixedRoundsHalfAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},  {2.5, 0, "3"},          {-2.5, 0, "-3"},
      {1.005, 2, "1.00"},     {1519.0, 2, "1519.00"}, {10.825317547305, 2, "10.83"}, {8.7339, 3, "8.734"},
      {999.9995, 3, "1000.000"}, {0.0005, 3, "0.001"}, {1e21, 2, "1000000000000000000000.00"}, {0.1, 20, "0.10000000000000000555"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

// A negative value that rounds to zero loses its sign, whereas shortest keeps "-0.0".
TEST(NumberText, FixedNeverShowsNegativeZero) {
  EXPECT_EQ(fixed(-0.0, 2), "0.00");
  EXPECT_EQ(fixed(-0.001, 2), "0.00");
  EXPECT_EQ(fixed(-0.004, 0), "0");
}

TEST(NumberText, NonFiniteValuesHaveNames) {
  EXPECT_EQ(fixed(std::nan(""), 2), "NaN");
  EXPECT_EQ(fixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
  EXPECT_EQ(shortest(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(NumberText, ShortestIsTheRoundTripText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {5.0, "5.0"},     {0.1, "0.1"},       {-2.75, "-2.75"},     {1e-7, "1e-7"},         {1.5e-7, "1.5e-7"},
      {1e21, "1e+21"},  {1.5e21, "1.5e+21"}, {1e20, "100000000000000000000.0"}, {0.000001, "0.000001"},
      {0.1 + 0.2, "0.30000000000000004"}, {123456.789, "123456.789"}, {0.0, "0.0"}, {-0.0, "-0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortest(c.value), QString::fromLatin1(c.text));
    // An infinity would not survive the trip back, since parseOrZero reads "Infinity" as 0.
    if (std::isfinite(c.value)) {
      // -0.0 == 0.0 holds for doubles, so the sign of zero is checked by the text comparison
      // above.
      EXPECT_EQ(parseOrZero(shortest(c.value)), c.value);
    }
  }
}

TEST(NumberText, LenientParsingCountsNonNumbersAsZero) {
  struct Case {
    const char* text;
    double value;
    bool number;
  } cases[] = {
      {"12.5", 12.5, true}, {"  7 ", 7, true}, {"+3", 3, true}, {"-4.25", -4.25, true}, {".5", 0.5, true},
      {"1e3", 1000, true},  {"", 0, false},    {"abc", 0, false}, {"1,5", 0, false},   {"12ft", 0, false},
      {"NaN", 0, false},    {"Infinity", 0, false}, {"-Infinity", 0, false}, {"1e400", 0, false}, {"0x10", 0, false},
      {"++1", 0, false},    {"१२", 0, false},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(parseOrZero(text), c.value) << c.text;
    double out = -1;
    // parseOrZero gives 0 for "abc" just as for a real zero; this flag tells them apart.
    EXPECT_EQ(tryParse(text, &out), c.number) << c.text;
  }
}

/*
 * Checks the rules behind the scale dialog, the side length dialog and the map labels, called
 * directly with plain values and no map state. Typed text goes in and a number or a refusal comes
 * out; pixel sizes go in with an optional scale and unit, and label text comes out. Unusable input
 * must give an empty result or a refusal, and a label without a usable scale must not claim a
 * real-world size.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/map/map_labels.h"
#include "core/map/scale_rule.h"
#include "core/map/side_length_rule.h"

using namespace zemlora;

namespace {

// Spaces around a number are ignored. "1e400" is well formed but exceeds the range of a double, so
// it is refused like "NaN".
TEST(ScaleDialogRules, ApplyTakesOnlyFinitePositiveNumbers) {
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"", std::nullopt},     {"abc", std::nullopt}, {"0", std::nullopt},   {"-3", std::nullopt},
      {"NaN", std::nullopt},  {"1e400", std::nullopt}, {"12.5", 12.5},      {" 40 ", 40.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScaleRule::parseDistance(QString::fromUtf8(c.text)), c.expected);
  }
}

// A whole number keeps one decimal, and a missing or NaN distance leaves the field empty.
TEST(ScaleDialogRules, OpensWithTheLastDistanceInItsShortestForm) {
  EXPECT_EQ(ScaleRule::initialText(100), QStringLiteral("100.0"));
  EXPECT_EQ(ScaleRule::initialText(12.5), QStringLiteral("12.5"));
  EXPECT_EQ(ScaleRule::initialText(std::nullopt), QString());
  EXPECT_EQ(ScaleRule::initialText(NAN), QString());
}

TEST(ScaleDialogRules, ScaleNeedsTwoSeparatePoints) {
  EXPECT_TRUE(ScaleRule::pointsRefusal(QPointF(5, 5), QPointF(5, 5)));
  EXPECT_TRUE(ScaleRule::pointsRefusal(QPointF(5, 5), std::nullopt));
  EXPECT_FALSE(ScaleRule::pointsRefusal(QPointF(0, 0), QPointF(3, 4)));
  EXPECT_FALSE(ScaleRule::scaleFactor({5, 5}, {5, 5}, 10));
  // The points are 5 pixels apart (a 3-4-5 triangle), so 10 ft gives 10 / 5 = 2 ft per pixel.
  EXPECT_EQ(ScaleRule::scaleFactor({0, 0}, {3, 4}, 10), 2.0);
  // The last argument is feet per unit: 5 × 3 = 15 ft over 5 pixels gives 3. A unit of 0 feet is
  // refused below.
  EXPECT_EQ(ScaleRule::scaleFactor({0, 0}, {3, 4}, 5, 3.0), 3.0);  // 5 yards
  EXPECT_FALSE(ScaleRule::scaleFactor({0, 0}, {3, 4}, 10, 0));
  // The distance is tiny but not zero, so a test for equal points alone would miss it.
  EXPECT_FALSE(ScaleRule::scaleFactor({0, 0}, {1e-310, 0}, 1e300));  // would be infinite
}

TEST(SideLengthRules, TypedTextsAreCheckedWithAMessage) {
  using SideLengthRule::Refusal;
  const struct {
    const char* text;
    std::optional<Refusal> expected;
  } cases[] = {
      {"", Refusal::NotANumber},  {"x", Refusal::NotANumber}, {"inf", Refusal::NotANumber},
      {"0", Refusal::NotPositive}, {"-1", Refusal::NotPositive}, {"12.25", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no row expects, so 12.25 can only have been written by checkFeet.
    double feet = -1;
    EXPECT_EQ(SideLengthRule::checkFeet(QString::fromUtf8(c.text), &feet), c.expected);
    if (c.expected) {
      EXPECT_FALSE(SideLengthRule::message(*c.expected).isEmpty());
    } else {
      EXPECT_EQ(feet, 12.25);
    }
  }
}

TEST(MapLabelRules, WithoutAScaleNoLabelClaimsFeet) {
  const MeasuringUnitModel metre{QStringLiteral("meter"), QStringLiteral("Meter"), 3.28084};
  EXPECT_EQ(MapLabels::sideLabel(120, std::nullopt, std::nullopt), QStringLiteral("120.00 px"));
  EXPECT_EQ(MapLabels::sideLabel(120, std::nullopt, metre), QStringLiteral("120.00 px"));
  // A scale of 0 counts as no scale; otherwise the label would read 0.00 ft.
  EXPECT_EQ(MapLabels::sideLabel(120, 0.0, std::nullopt), QStringLiteral("120.00 px"));
  EXPECT_EQ(MapLabels::sideLabel(120, 0.5, std::nullopt), QStringLiteral("60.00 ft"));
  // 100 px × 3.28084 ft per pixel = 328.084 ft, and dividing by 3.28084 ft per unit gives 100.
  EXPECT_EQ(MapLabels::sideLabel(100, 3.28084, metre), QStringLiteral("100.00 Meter"));

  const auto toBigha = [](double sqft) { return sqft / 27225; };
  EXPECT_FALSE(MapLabels::areaLabel(10000, std::nullopt, nullptr, toBigha));
  // Area grows with the square of the scale: 10000 × 0.5 × 0.5 = 2500.
  const auto sqft = MapLabels::areaLabel(10000, 0.5, nullptr, toBigha);
  ASSERT_TRUE(sqft);
  EXPECT_EQ(sqft->value, QStringLiteral("2500.00"));
  EXPECT_EQ(sqft->unit, QStringLiteral("sq ft"));
  const auto bigha = std::make_shared<const AreaUnitModel>(AreaUnitModel{QStringLiteral("bigha"), QStringLiteral("Bigha"), std::nullopt, false});
  // 108900 square pixels at scale 1 are 108900 sq ft, and toBigha divides them by 27225 to get 4.
  const auto inBigha = MapLabels::areaLabel(27225 * 4, 1, bigha, toBigha);
  ASSERT_TRUE(inBigha);
  EXPECT_EQ(inBigha->value, QStringLiteral("4.00"));
  EXPECT_EQ(inBigha->unit, QStringLiteral("Bigha"));
}

TEST(MapLabelRules, VertexLettersAndTheSideDialogsTexts) {
  EXPECT_EQ(MapLabels::vertexLetter(0), QStringLiteral("A"));
  EXPECT_EQ(MapLabels::vertexLetter(25), QStringLiteral("Z"));
  // The letters end at index 25; from there on the label is P and the index itself.
  EXPECT_EQ(MapLabels::vertexLetter(26), QStringLiteral("P26"));
  EXPECT_EQ(MapLabels::towards(1), QStringLiteral("Towards B"));
  EXPECT_EQ(MapLabels::sideDialogDistance(49.999), QStringLiteral("50.00"));
}

}  // namespace

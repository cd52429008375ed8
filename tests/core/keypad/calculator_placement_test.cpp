#include <gtest/gtest.h>

#include "core/keypad/calculator_placement.h"

namespace placement = zemlora::CalculatorPlacement;

namespace {

TEST(CalculatorPlacementTest, DocksOnlyAboveElevenHundred) {
  EXPECT_FALSE(placement::isWide(800));
  EXPECT_FALSE(placement::isWide(1100));
  EXPECT_TRUE(placement::isWide(1101));
}

TEST(CalculatorPlacementTest, ButtonStaysInsideTheWindow) {
  const QSizeF window(800, 600);
  const QSizeF host(800, 544);  // under a 56 px title bar
  const struct {
    QPointF wanted;
    QPointF kept;
  } cases[] = {
      {{300, 500}, {300, 480}},  // the first place, on a short window
      {{-40, -5}, {0, 0}},
      {{900, 700}, {740, 480}},
      {{100, 100}, {100, 100}},
  };
  for (const auto& c : cases) EXPECT_EQ(placement::clampButtonPosition(c.wanted, window, host), c.kept);

  // A host smaller than the window bounds the button too, so it is never cut off.
  EXPECT_EQ(placement::clampButtonPosition({500, 500}, QSizeF(1000, 800), QSizeF(400, 300)), QPointF(340, 240));
  // No room at all: the corner.
  EXPECT_EQ(placement::clampButtonPosition({50, 50}, QSizeF(40, 40), QSizeF(40, 40)), QPointF(0, 0));
}

}  // namespace

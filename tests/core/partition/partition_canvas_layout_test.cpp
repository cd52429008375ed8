#include <gtest/gtest.h>

#include "core/partition/partition_canvas_layout.h"

using zemlora::PartitionCanvasLayout;

namespace {

TEST(PartitionCanvasLayout, AFlashingLineIsDrawnInTenPixelDashes) {
  struct Case {
    QPointF a, b;
    QList<QLineF> dashes;
  };
  const Case cases[] = {
      {{0, 0}, {45, 0}, {QLineF(0, 0, 10, 0), QLineF(20, 0, 30, 0), QLineF(40, 0, 45, 0)}},
      {{0, 0}, {0, -25}, {QLineF(0, 0, 0, -10), QLineF(0, -20, 0, -25)}},
      {{5, 5}, {5, 5}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PartitionCanvasLayout::dashes(c.a, c.b), c.dashes);
  EXPECT_LE(PartitionCanvasLayout::dashes({0, 0}, {1e300, 0}).size(), 10000);
}

TEST(PartitionCanvasLayout, ANameStepsOffTheFirstLineNearItsPoint) {
  // Far from every line: 6 px right and 6 px up.
  EXPECT_EQ(PartitionCanvasLayout::nameOffset({0, 0}, {QLineF(100, 0, 100, 50)}), QPointF(6, -6));
  EXPECT_EQ(PartitionCanvasLayout::nameOffset({0, 0}, {}), QPointF(6, -6));
  // A line running down the canvas through the point: its normal points to −x.
  EXPECT_EQ(PartitionCanvasLayout::nameOffset({50, 50}, {QLineF(50, 0, 50, 100)}), QPointF(-14, 0));
  // The first line that is close wins.
  EXPECT_EQ(PartitionCanvasLayout::nameOffset({50, 50}, {QLineF(0, 60, 100, 60), QLineF(50, 0, 50, 100)}),
            QPointF(0, 14));
  // A line without length that is close: the usual offset.
  EXPECT_EQ(PartitionCanvasLayout::nameOffset({50, 50}, {QLineF(52, 50, 52, 50)}), QPointF(6, -6));
}

TEST(PartitionCanvasLayout, PiecesTakeThePaletteInTurn) {
  EXPECT_EQ(PartitionCanvasLayout::pieceColour(0), 0xFF2196F3u);
  EXPECT_EQ(PartitionCanvasLayout::pieceColour(7), 0xFF3F51B5u);
  EXPECT_EQ(PartitionCanvasLayout::pieceColour(9), 0xFFFF9800u);
}

}  // namespace

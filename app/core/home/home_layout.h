#pragma once

namespace zemlora::HomeLayout {

// The home screen's width rules, in logical pixels; every threshold is strict.
constexpr int kSideBarWidth = 300;
constexpr int kContentMaxWidth = 1100;
constexpr int kGridSpacing = 12;

constexpr bool isDesktop(int windowWidth) { return windowWidth > 1100; }
// Columns of a card grid from the width the grid itself is given.
constexpr int gridColumns(int gridWidth) { return gridWidth > 1000 ? 5 : gridWidth > 700 ? 4 : 3; }
// Every cell is square: (w − spacing × (c − 1)) / c.
constexpr double cellSize(int gridWidth, int columns) {
  return (gridWidth - kGridSpacing * (columns - 1)) / static_cast<double>(columns);
}
// 0, 1 or 2: icon and label sizes of tool and resource cards step up at 700 and 1000.
constexpr int cardSizeStep(int windowWidth) { return windowWidth > 1000 ? 2 : windowWidth > 700 ? 1 : 0; }
// The calculator toggle card steps once, at 900.
constexpr bool largeToggleCard(int windowWidth) { return windowWidth > 900; }
constexpr bool cardsReactToPointer(int windowWidth) { return windowWidth > 900; }

}  // namespace zemlora::HomeLayout

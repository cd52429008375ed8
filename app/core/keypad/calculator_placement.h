#pragma once

#include <QPointF>
#include <QSizeF>

namespace zemlora::CalculatorPlacement {

// Windows wider than this (strictly) dock the keypad at the left; others float the button.
inline constexpr double kWideWindowWidth = 1100;
inline constexpr double kPanelWidth = 300;
inline constexpr double kButtonSize = 60;
inline constexpr QPointF kInitialButtonPosition{300, 500};

inline bool isWide(double windowWidth) { return windowWidth > kWideWindowWidth; }

// Where the floating button's top-left corner may stand: x from 0 to the window width less the
// button, y from 0 to the window height less twice the button (room for the screen's title bar).
// The host area the button is laid over also bounds it, so the button is never cut off by a host
// smaller than the window. Sizes too small for the button put it at 0.
QPointF clampButtonPosition(QPointF position, QSizeF windowSize, QSizeF hostSize);

}  // namespace zemlora::CalculatorPlacement

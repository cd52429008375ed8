/*
 * Keeps the floating button inside both window and host.
 */
#include "core/keypad/calculator_placement.h"

#include <algorithm>

namespace zemlora::CalculatorPlacement {

QPointF clampButtonPosition(QPointF position, QSizeF windowSize, QSizeF hostSize) {
  // std::clamp needs an upper bound no lower than 0, hence the outer max.
  const double maxX = std::max(0.0, std::min(windowSize.width(), hostSize.width()) - kButtonSize);
  // With window and host both 700 high: min(580, 640) = 580.
  const double maxY = std::max(0.0, std::min(windowSize.height() - 2 * kButtonSize, hostSize.height() - kButtonSize));
  return {std::clamp(position.x(), 0.0, maxX), std::clamp(position.y(), 0.0, maxY)};
}

}  // namespace zemlora::CalculatorPlacement

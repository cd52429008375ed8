/*
 * Turns a window width, an import progress or the scale flags into layout values and texts through
 * ordered thresholds, keeping no state.
 */
#include "core/map/map_screen_rules.h"

#include <array>
#include <cmath>

namespace zemlora::MapScreenRules {

int responsiveGap(int width) {
  struct Step {
    int above;
    int gap;
  };
  static constexpr std::array<Step, 12> kSteps{{{1500, 100}, {1400, 85}, {1300, 73}, {1200, 60}, {1100, 48},
                                                {1010, 90}, {920, 80}, {850, 68}, {750, 55}, {660, 40},
                                                {560, 30}, {440, 25}}};
  // The steps run from wide to narrow and the first one passed wins: 1150 gives 48, while 1100
  // itself falls to the next step and gives 90.
  for (const Step& step : kSteps)
    if (width > step.above) return step.gap;
  return 8;
}

// A window 1200 pixels wide gives 72.
int toolbarMargin(int width) { return width > kWideWindow ? static_cast<int>(std::lround(width * 0.06)) : 16; }

bool spreadToolbar(int width) { return width > 700; }

QString progressText(double progress) {
  if (progress < 0.3) return QStringLiteral("Reading PDF...");
  if (progress < 0.6) return QStringLiteral("Rendering Image...");
  if (progress < 0.85) return QStringLiteral("Finalizing...");
  if (progress < 0.97) return QStringLiteral("Almost Done...");
  return QStringLiteral("\u23F3 Please Wait ...");
}

double scaleRingProgress(bool scaling, bool scalePicking) {
  if (scaling) return 1.0;
  return scalePicking ? 0.5 : 0.0;
}

}  // namespace zemlora::MapScreenRules

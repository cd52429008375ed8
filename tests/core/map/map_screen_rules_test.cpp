/*
 * Checks small screen rules that turn a window width, a progress fraction or two flags into layout
 * values, a text or a ring fill. They keep no state, so the tables mostly sit on both sides of
 * each threshold.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/map/map_screen_rules.h"

using namespace zemlora;

TEST(MapScreenRules, ToolbarGapMarginsAndSpreadFollowTheWindowWidth) {
  struct Case {
    int width;
    int gap;
    int margin;
    bool spread;
  };
  // Neighbouring widths show which side owns a limit: at 1501 the gap is 100, at 1500 it is
  // already 85. The toolbar stays spread at 701 and no longer at 700.
  for (const Case& c : {Case{1920, 100, 115, true}, Case{1501, 100, 90, true}, Case{1500, 85, 90, true},
                        Case{1101, 48, 66, true}, Case{1100, 90, 16, true}, Case{1010, 80, 16, true},
                        Case{701, 40, 16, true}, Case{700, 40, 16, false}, Case{660, 30, 16, false},
                        Case{441, 25, 16, false}, Case{440, 8, 16, false}}) {
    EXPECT_EQ(MapScreenRules::responsiveGap(c.width), c.gap) << c.width;
    EXPECT_EQ(MapScreenRules::toolbarMargin(c.width), c.margin) << c.width;
    EXPECT_EQ(MapScreenRules::spreadToolbar(c.width), c.spread) << c.width;
  }
}

TEST(MapScreenRules, ProgressTextsChangeAtTheirThresholds) {
  struct Case {
    double progress;
    const char* text;
  };
  // A threshold belongs to the text it starts: 0.29 still reads the PDF, 0.3 already renders. The
  // escapes are UTF-8 bytes, hence fromUtf8 below.
  for (const Case& c : {Case{0, "Reading PDF..."}, Case{0.29, "Reading PDF..."}, Case{0.3, "Rendering Image..."},
                        Case{0.6, "Finalizing..."}, Case{0.85, "Almost Done..."},
                        Case{0.97, "\xE2\x8F\xB3 Please Wait ..."}, Case{1, "\xE2\x8F\xB3 Please Wait ..."}})
    EXPECT_EQ(MapScreenRules::progressText(c.progress), QString::fromUtf8(c.text)) << c.progress;
}

TEST(MapScreenRules, ScaleRing) {
  EXPECT_EQ(MapScreenRules::scaleRingProgress(true, true), 1.0);
  // One step done fills half of the ring, both fill it.
  EXPECT_EQ(MapScreenRules::scaleRingProgress(false, true), 0.5);
  EXPECT_EQ(MapScreenRules::scaleRingProgress(false, false), 0.0);
}

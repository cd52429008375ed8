#pragma once

#include <QString>

// The measuring screen's layout and wording rules, as plain functions beside the screen.
namespace zemlora::MapScreenRules {

// Windows wider than this dock the calculator, take the larger quality bar and wider toolbar margins.
inline constexpr int kWideWindow = 1100;

// The gap between two toolbar controls for a window `width` logical pixels wide. It drops where the
// calculator docks (past 1100), as the panel takes its room.
int responsiveGap(int width);
// The toolbar's distance from the left and right edges: 6 % of the width on wide windows, else 16.
int toolbarMargin(int width);
// Toolbar controls are spread over the width on windows wider than 700, packed at the left otherwise.
bool spreadToolbar(int width);

// The import's stage text for a progress of 0..1.
QString progressText(double progress);

// The ring behind the Scale button: full while the distance is asked for, half while the points are
// placed, empty otherwise.
double scaleRingProgress(bool scaling, bool scalePicking);

}  // namespace zemlora::MapScreenRules

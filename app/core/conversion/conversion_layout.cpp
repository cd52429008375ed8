/*
 * Picks layout sizes from two width breakpoints and passes the mode labels through. For example, a
 * width of 1100 gives 3 columns and a width of 700 gives 2.
 */
#include "core/conversion/conversion_layout.h"

#include "core/app/app_text.h"

namespace zemlora::ConversionLayout {

namespace {
// The functions below share these limits, so columns, card shape and maximum widths switch
// together when one is moved.
constexpr double kWide = 1100;
constexpr double kMedium = 700;
}  // namespace

int gridColumns(double windowWidth) { return windowWidth > kWide ? 4 : windowWidth > kMedium ? 3 : 2; }

double cardAspectRatio(double windowWidth) { return windowWidth > kWide ? 1.45 : windowWidth > kMedium ? 1.35 : 1.3; }

bool splitRowsSideBySide(double windowWidth) { return windowWidth > kWide; }

int modeSwitchMaxWidth(double windowWidth) { return windowWidth > kWide ? 1050 : windowWidth > kMedium ? 810 : 0; }

int converterMaxWidth(double windowWidth) { return windowWidth > kWide ? 1100 : windowWidth > kMedium ? 850 : 0; }

QString areaModeLabel(Language language) { return AppText::areaUnitMode(language); }

QString lengthModeLabel(Language language) { return AppText::measuringUnitMode(language); }

}  // namespace zemlora::ConversionLayout

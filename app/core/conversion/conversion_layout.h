#pragma once

#include <QString>

#include "core/app/language.h"

namespace zemlora::ConversionLayout {

// Sizes of the unit conversion screen by the window's width in logical pixels (the window's, not
// the room left beside a docked keypad). Widths of exactly 1100 and 700 count as the narrower.
int gridColumns(double windowWidth);
double cardAspectRatio(double windowWidth);  // width ÷ height of a unit card
bool splitRowsSideBySide(double windowWidth);
// Widest the mode switch and the converter may be; 0 means as wide as the content.
int modeSwitchMaxWidth(double windowWidth);
int converterMaxWidth(double windowWidth);

// The mode buttons' labels.
QString areaModeLabel(Language language);
QString lengthModeLabel(Language language);

}  // namespace zemlora::ConversionLayout

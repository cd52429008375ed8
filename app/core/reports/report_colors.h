/*
 * Holds two fixed palettes, one for plots and one for text, as compile-time arrays that every
 * including source file shares. The array order is the display order, so moving an entry moves its
 * swatch. Nine colours, such as red and blue, stand in both lists with the same value and name;
 * change them in both to keep them equal.
 */
#pragma once

#include <array>

#include <QtGlobal>

namespace zemlora::ReportColors {

// The value is alpha, red, green, blue from the high byte down: 0xFFF44336 is opaque with red 244,
// green 67 and blue 54. Each array states its length, so adding a colour means raising the count
// too; a count larger than the list would leave entries with value 0 and a null name.
struct Named {
  quint32 argb;
  const char* name;  // what a screen reader says
};

// The plot colour picker's colours, in display order.
inline constexpr std::array<Named, 14> kPlotColors{{{0xFFF44336, "Red"},
                                                    {0xFF4CAF50, "Green"},
                                                    {0xFFE91E63, "Pink"},
                                                    {0xFFFF5722, "Deep orange"},
                                                    {0xFF2196F3, "Blue"},
                                                    {0xFFFFEB3B, "Yellow"},
                                                    {0xFFFF9800, "Orange"},
                                                    {0xFF9C27B0, "Purple"},
                                                    {0xFF795548, "Brown"},
                                                    {0xFFCDDC39, "Lime"},
                                                    {0xFF673AB7, "Deep purple"},
                                                    {0xFF3F51B5, "Indigo"},
                                                    {0xFF607D8B, "Blue grey"},
                                                    {0xFF00BCD4, "Cyan"}}};

// The text editor's colours, in display order.
inline constexpr std::array<Named, 12> kTextColors{{{0xFF000000, "Black"},
                                                    {0xFFF44336, "Red"},
                                                    {0xFF2196F3, "Blue"},
                                                    {0xFF4CAF50, "Green"},
                                                    {0xFFFF9800, "Orange"},
                                                    {0xFF9C27B0, "Purple"},
                                                    {0xFF795548, "Brown"},
                                                    {0xFFE91E63, "Pink"},
                                                    {0xFF009688, "Teal"},
                                                    {0xFF3F51B5, "Indigo"},
                                                    {0xFFFFC107, "Amber"},
                                                    {0xFF00BCD4, "Cyan"}}};

}  // namespace zemlora::ReportColors

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;

namespace zemlora::Theme {

// The brand colour; screens apply it themselves, the palette is seeded from green.
inline QColor brand() { return QColor::fromRgba(0xFF0B7A5C); }
inline QColor nearBlack() { return QColor(0x1F, 0x23, 0x21); }

// Palette, fonts (Noto Sans with Devanagari and emoji fallbacks) and the application style.
void apply(QApplication& application);

// The icon font (Material Icons ligatures, e.g. "wifi_off", "arrow_back").
QFont iconFont(int pixelSize);
// One glyph of the icon font as an icon in `color`.
QIcon icon(const QString& name, const QColor& color, int size = 24);

// The product logo on a white disc, so it reads on the brand colour.
QPixmap logoBadge(const QString& logoPath, int size);

}  // namespace zemlora::Theme

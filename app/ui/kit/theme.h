#pragma once

#include <QColor>
#include <QFont>

#include "core/app/language.h"
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;
class QWidget;

namespace zemlora::Theme {

// Every colour the views use, named by what it is for. Views never spell a colour themselves.
enum class Role {
  // The light scheme generated from the standard green seed.
  Surface,
  OnSurface,
  Primary,
  SurfaceVariant,
  Outline,
  // The brand and its tints.
  Brand,
  BrandHover,
  BrandDeep,
  BrandGradientEnd,
  BrandTint,
  BrandOnDark,
  KeyTint,
  HoverTint,
  NearBlack,
  // Page and card neutrals.
  PageBackground,
  SectionBackground,
  KeypadBackground,
  CardBorder,
  OutlineVariant,
  Divider,
  FieldBorder,
  FieldBorderSoft,
  SheetHandle,
  TrackOff,
  PagerDot,
  ImageFallback,
  ImageFallbackInk,
  // Secondary texts, from darkest to lightest.
  OnSurfaceVariant,
  MutedText,
  SubtleText,
  SecondaryText,
  TimeText,
  KeypadHistoryText,
  FaintText,
  // Notices, warnings and errors.
  WarningSurface,
  WarningBorder,
  OnWarning,
  WarningIcon,
  ReportAccent,
  CapNotice,
  Danger,
  Error,
  Offline,
  SnackBar,
  // The report form and its page preview.
  ReportHeading,
  ReportTotalSurface,
  PlaceholderSurface,
  PlaceholderBorder,
  PlaceholderText,
  PreviewGround,
  // The advance report's plot drawing.
  PlotOutline,
  PlotMark,
  // The work book's money chart: booking fees, paid balances and balances owed.
  ChartBooking,
  ChartPaid,
  ChartUdhar,
  // The assistant's chat bubbles and the light red behind a delete-all mark.
  ChatUserBubble,
  ChatAminBubble,
  DangerTint,
  // The work book: a job whose balance is paid, and one completed but still owed.
  WorkPaid,
  WorkOwed,
};

QColor color(Role role);

// The brand colour; screens apply it themselves, the palette is seeded from green.
inline QColor brand() { return color(Role::Brand); }
inline QColor nearBlack() { return color(Role::NearBlack); }
// Black at the given opacity (0-255), for shadows and scrims.
inline QColor shade(int alpha) { return QColor::fromRgb(0, 0, 0, alpha); }
// A colour as a style sheet value, its opacity kept.
QString css(const QColor& color);

// The one application style sheet: widgets are matched by object name or by a property.
QString styleSheet();
// Re-applies the style sheet after a property it matches on has changed.
void restyle(QWidget* widget);

// Palette, fonts (Noto Sans with Devanagari and emoji fallbacks), the application style and its style sheet.
// Fonts shipped beside the program (the Windows build carries the Noto faces, which Windows lacks);
// none on systems that have them.
void loadBundledFonts(const QString& folder);
void apply(QApplication& application);

// The text font for a language. Hindi puts Noto Sans Devanagari first (its Latin letters are Noto
// Sans' own): with Noto Sans first, Qt first tries it for every Devanagari text in each new size and
// weight, and says "OpenType support missing" on stderr each time before it falls back.
QFont textFont(Language language);
// Makes `textFont(language)` the application's font; widgets that only changed its size or weight follow.
void applyTextFont(QApplication& application, Language language);

// The icon font (Material Icons ligatures, e.g. "wifi_off", "arrow_back").
QFont iconFont(int pixelSize);
// One glyph of the icon font as an icon in `color`.
QIcon icon(const QString& name, const QColor& color, int size = 24);

// The product logo on a white disc, so it reads on the brand colour.
QPixmap logoBadge(const QString& logoPath, int size);

}  // namespace zemlora::Theme

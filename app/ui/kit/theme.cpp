/*
 * Holds the application's look: one table of role colours feeds the palette, the style sheet and
 * single colour lookups, and helpers supply fonts, icons and a logo badge. The sheet is kept as
 * text with @ tokens that styleSheet turns into literal colours. apply sets style, palette, sheet
 * and the English font on the application; applyTextFont later changes the font of live widgets
 * with the language. Fonts are requested by family name, so loadBundledFonts has to run before
 * text or icons are drawn where the system lacks those families.
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace zemlora::Theme {

namespace {

// One row serves two kinds of lookup: C++ code passes the enum value, the style sheet writes the
// name. A new role needs a row here before color or an @ token can find it.
struct RoleColour {
  Role role;
  const char* name;  // as written in the style sheet, after an @
  QRgb rgb;
};

// Values are 0xAARRGGBB, with FF as alpha throughout, so the roles are opaque. Names may hold
// letters only, since the token pattern in styleSheet stops at any other character. Keep roles and
// names unique: with duplicates, color would take the first row and styleSheet the last. The first
// row is also the fallback for a role without a row, so its place matters.
constexpr RoleColour kRoles[] = {
    {Role::Surface, "Surface", 0xFFF7FBF2},
    {Role::OnSurface, "OnSurface", 0xFF191D17},
    {Role::Primary, "Primary", 0xFF2E6A2F},
    {Role::SurfaceVariant, "SurfaceVariant", 0xFFECF0E7},
    {Role::Outline, "Outline", 0xFF72796F},
    {Role::Brand, "Brand", 0xFF0B7A5C},
    {Role::BrandHover, "BrandHover", 0xFF0E8F6C},
    {Role::BrandDeep, "BrandDeep", 0xFF053D2E},
    {Role::BrandGradientEnd, "BrandGradientEnd", 0xFF12906C},
    {Role::BrandTint, "BrandTint", 0xFFE6F2EE},
    {Role::BrandOnDark, "BrandOnDark", 0xFFE3F4EE},
    {Role::KeyTint, "KeyTint", 0xFFE3F1EC},
    {Role::HoverTint, "HoverTint", 0xFFE6EFE9},
    {Role::NearBlack, "NearBlack", 0xFF1F2321},
    {Role::PageBackground, "PageBackground", 0xFFF3F6F5},
    {Role::SectionBackground, "SectionBackground", 0xFFF4F8F5},
    {Role::KeypadBackground, "KeypadBackground", 0xFFF1F4F2},
    {Role::CardBorder, "CardBorder", 0xFFD9E4DF},
    {Role::OutlineVariant, "OutlineVariant", 0xFFDDE5E0},
    {Role::Divider, "Divider", 0xFFD5DDD9},
    {Role::FieldBorder, "FieldBorder", 0xFF9AA39A},
    {Role::FieldBorderSoft, "FieldBorderSoft", 0xFF9FB3AB},
    {Role::SheetHandle, "SheetHandle", 0xFFC4CBC5},
    {Role::TrackOff, "TrackOff", 0xFFE0E3DE},
    {Role::PagerDot, "PagerDot", 0xFFBDBDBD},
    {Role::ImageFallback, "ImageFallback", 0xFFE0E0E0},
    {Role::ImageFallbackInk, "ImageFallbackInk", 0xFF9E9E9E},
    {Role::OnSurfaceVariant, "OnSurfaceVariant", 0xFF43483F},
    {Role::MutedText, "MutedText", 0xFF5F6B66},
    {Role::SubtleText, "SubtleText", 0xFF5C6259},
    {Role::SecondaryText, "SecondaryText", 0xFF6B7570},
    {Role::TimeText, "TimeText", 0xFF757575},
    {Role::KeypadHistoryText, "KeypadHistoryText", 0xFF7A807D},
    {Role::FaintText, "FaintText", 0xFF8A948F},
    {Role::WarningSurface, "WarningSurface", 0xFFFFF3E0},
    {Role::WarningBorder, "WarningBorder", 0xFFFFCC80},
    {Role::OnWarning, "OnWarning", 0xFF8A4B00},
    {Role::WarningIcon, "WarningIcon", 0xFFE65100},
    {Role::ReportAccent, "ReportAccent", 0xFFE64A19},
    {Role::CapNotice, "CapNotice", 0xFFF57C00},
    {Role::Danger, "Danger", 0xFFD32F2F},
    {Role::Error, "Error", 0xFFC62828},
    {Role::Offline, "Offline", 0xFFFF5252},
    {Role::SnackBar, "SnackBar", 0xFF323232},
    {Role::ReportHeading, "ReportHeading", 0xFF00796B},
    {Role::ReportTotalSurface, "ReportTotalSurface", 0xFFE0F2F1},
    {Role::PlaceholderSurface, "PlaceholderSurface", 0xFFEEEEEE},
    {Role::PlaceholderBorder, "PlaceholderBorder", 0xFF9E9E9E},
    {Role::PlaceholderText, "PlaceholderText", 0xFF757575},
    {Role::PreviewGround, "PreviewGround", 0xFF9E9E9E},
    {Role::PlotOutline, "PlotOutline", 0xFF000000},
    {Role::PlotMark, "PlotMark", 0xFFF44336},
    {Role::ChartBooking, "ChartBooking", 0xFF1E88E5},
    {Role::ChartPaid, "ChartPaid", 0xFF43A047},
    {Role::ChartUdhar, "ChartUdhar", 0xFFE53935},
    {Role::ChatUserBubble, "ChatUserBubble", 0xFFA5D6A7},
    {Role::ChatAminBubble, "ChatAminBubble", 0xFFE8F5E9},
    {Role::DangerTint, "DangerTint", 0xFFFFEBEE},
    {Role::WorkPaid, "WorkPaid", 0xFF4CAF50},
    {Role::WorkOwed, "WorkOwed", 0xFFFF9800},
};

// Written with @Role for a colour and @Role/0.12 for the colour at that opacity.
constexpr const char* kStyleSheet = R"(
/* Buttons show the focus with their own border or tint: the style's focus rectangle, drawn just
   inside a rounded button, would run through the tops and bottoms of Devanagari letters. */
QPushButton, QToolButton { outline: none; }
QPushButton#closeZemlora { background: white; border: 1px solid @Outline; border-radius: 8px; padding: 8px 20px; }
QPushButton#closeZemlora:focus { border: 2px solid @Brand; padding: 7px 19px; }

QFrame[sectionCard="true"] { background: white; border: 1px solid @CardBorder; border-radius: 14px; }

#appBar, #homeBar { background: @Brand; }
#appBar QLabel, #homeBar QLabel { color: white; }
#appBar QToolButton, #homeBar QToolButton { border: none; border-radius: 20px; background: transparent; }
#appBar QToolButton:hover, #appBar QToolButton:focus,
#homeBar QToolButton:hover, #homeBar QToolButton:focus { background: rgba(255, 255, 255, 0.20); }

/* Scroll areas that let the page behind them show. */
QScrollArea#homeScroll, QScrollArea#homeScroll > QWidget > QWidget,
QScrollArea#calculatorHistoryScroll, QScrollArea#calculatorHistoryScroll > QWidget > QWidget,
QScrollArea#calculatorLineScroll, QScrollArea#calculatorLineScroll > QWidget > QWidget { background: transparent; }

#popupMenu { background: white; border-radius: 10px; }
#popupMenu QPushButton { text-align: left; padding: 10px 16px; border: none; background: transparent; }
#popupMenu QPushButton:hover, #popupMenu QPushButton:focus { background: @HoverTint; }

#dropdownPanel { background: white; border-radius: 10px; }
/* The list and its entries stay white, also under the pointer and with the focus. */
#dropdownList, #dropdownList * { background: white; }
#dropdownPanel QPushButton { text-align: left; padding: 10px 12px; border: none; }
#dropdownPanel QToolButton { border: none; border-radius: 16px; }
#dropdownPanel QPushButton:focus, #dropdownPanel QToolButton:focus { background: @HoverTint; }

#overlayCard[overlayKind="drawer"] { background: white; }
#overlayCard[overlayKind="dialog"] { background: white; border-radius: 16px; }
#overlayCard[overlayKind="sheet"] { background: white; border-top-left-radius: 24px; border-top-right-radius: 24px; }

QLabel#noticeHeading { color: @Brand; }
QLabel#noticeBody { color: @NearBlack; line-height: 150%; }
QPushButton#noticeOk { background: @Brand; color: white; border: none; border-radius: 12px; font-weight: bold; }
QPushButton#noticeOk:focus { border: 2px solid @BrandDeep; }
QPushButton#alertOk { color: @Brand; font-weight: bold; padding: 8px 16px; border: none; }
QPushButton#alertOk:focus { background: @Brand/0.12; border-radius: 8px; }

QLabel#homeHeading { color: @Brand; padding-top: 8px; }
#sideMenuHeader { background: @Brand; }
#sideMenuHeader QLabel { color: white; }
QToolButton#sideMenuEntry { text-align: left; padding-left: 12px; border-radius: 8px; }
QToolButton#sideMenuEntry:hover, QToolButton#sideMenuEntry:focus { background: @Brand/0.10; }
QLabel#sideMenuFooter { color: @FaintText; padding: 10px 20px; }
QLabel#locationUnits { color: @SecondaryText; }
QPushButton#changeLocation { border: 1px solid @Brand; border-radius: 16px; padding: 6px 16px; color: @Brand; background: transparent; }
QPushButton#changeLocation:hover { background: @Brand/0.08; }
QPushButton#changeLocation:focus { border-width: 2px; }
QLabel#wideCardTitle { color: @NearBlack; }
QLabel#wideCardSubtitle { color: @MutedText; }
QWidget[filledCard="true"] QLabel#wideCardTitle { color: white; }
QWidget[filledCard="true"] QLabel#wideCardSubtitle { color: rgba(255, 255, 255, 0.85); }

QLabel#skippedNote { background: @WarningSurface; color: @OnWarning; }
QListView#historyList { background: transparent; }
QListView#historyList::item:selected, QListView#historyList::item:hover { background: transparent; }
QLabel#emptyHistory { background: transparent; color: @MutedText; }
#onlinePortalsScreen QStackedWidget > QWidget { background: @PageBackground; }
QListView#portalList { background: @PageBackground; }
QListView#portalList::item:selected, QListView#portalList::item:hover { background: transparent; }
QLineEdit#portalSearch { border: 1px solid @FieldBorderSoft; border-radius: 12px; padding: 9px 10px; background: white; }
QLineEdit#portalSearch:focus { border: 2px solid @Brand; padding: 8px 9px; }

#calculatorPage { background: @PageBackground; }
#totalBox { background: @BrandTint; border-radius: 8px; }
#highlightBox { background: @BrandTint; border-radius: 8px; }
QFrame#unitDivider { color: @Divider; }
QLineEdit#countField, QLineEdit#figureField { border: 1px solid @FieldBorderSoft; border-radius: 8px; padding: 7px 10px; background: white; }
QLineEdit#countField:focus, QLineEdit#figureField:focus { border: 2px solid @Brand; padding: 6px 9px; }
QLineEdit#plotSideField { border: 1px solid @FieldBorderSoft; border-radius: 8px; padding: 6px; background: white; }
QLineEdit#plotSideField:focus { border: 2px solid @Brand; padding: 5px; }
QPushButton#generateButton { background: @Brand; color: white; border: none; border-radius: 8px; padding: 9px 22px; font-weight: 600; }
QPushButton#generateButton:hover { background: @BrandHover; }
QPushButton#generateButton:focus { border: 2px solid @BrandDeep; }
%OUTLINED%

#modeRow { background: @HoverTint; border-radius: 24px; }
#modeRow QPushButton { border: none; border-radius: 20px; font-weight: 600; }
#modeRow QPushButton[chosen="true"] { background: @Brand; color: white; }
#modeRow QPushButton[chosen="false"] { background: transparent; color: @Brand; }
#modeRow QPushButton[chosen="false"]:hover { background: @Brand/0.08; }
#modeRow QPushButton:focus { border: 2px solid @BrandDeep; }
[converterView="true"] QLineEdit, [converterView="true"] QComboBox { background: white; border: 1px solid @FieldBorder; border-radius: 8px; padding: 8px 10px; }
[converterView="true"] QLineEdit:focus, [converterView="true"] QComboBox:focus { border: 2px solid @Brand; }
/* The split drop-downs' arrow sits flat inside the rounded field, without the style's square bevel. */
[converterView="true"] QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 24px; border: none; background: transparent; }
[converterView="true"] QComboBox::down-arrow { image: url(:/zemlora/arrow_drop_down.svg); width: 24px; height: 24px; }
QLabel#converterInfoTitle { color: @Brand; font-weight: 600; }
QLabel#converterInfoDetail { color: @OnSurfaceVariant; }
QLabel#splitSwitchLabel { font-weight: 600; }
QPushButton#splitLine { border-radius: 12px; font-weight: 700; padding: 12px; }
QPushButton#splitLine[filled="true"] { background: @Brand; color: white; border: none; }
QPushButton#splitLine[filled="false"] { background: white; color: @Brand; border: 1px solid @Brand/0.35; }
QPushButton#splitLine:focus { border: 2px solid @BrandDeep; }

#locationSheet #sheetSection { background: @SectionBackground; border: 1px solid @OutlineVariant; border-radius: 14px; }
#locationSheet #sectionTitle { color: @Brand; font-weight: 700; }
#locationSheet #doneButton { background: white; color: @Brand; border: 1.5px solid @Brand; border-radius: 22px; font-weight: 700; }
#locationSheet #doneButton:hover, #locationSheet #doneButton:focus { background: @HoverTint; }
#locationSheet QCheckBox::indicator { width: 20px; height: 20px; }
#locationSheet QToolButton#moreButton { border: none; border-radius: 16px; }
#locationSheet QToolButton#moreButton:hover, #locationSheet QToolButton#moreButton:focus { background: @HoverTint; }
#sheetHandle { background: @SheetHandle; border-radius: 2px; }
#sheetPage { background: white; }
QLabel#splitTitle { font-weight: 600; }
QLabel#splitSubtitle { color: @SubtleText; }
QLabel#customUnitHeading { font-weight: 700; }
[customUnitEditor="true"] QLineEdit { background: white; border: 1px solid @FieldBorder; border-radius: 8px; padding: 8px 10px; }
[customUnitEditor="true"] QLineEdit:focus { border: 2px solid @Brand; }
[customUnitEditor="true"] QPushButton { background: white; color: @Brand; border: 1px solid @Brand; border-radius: 20px; padding: 6px 16px; font-weight: 600; }
[customUnitEditor="true"] QPushButton:hover, [customUnitEditor="true"] QPushButton:focus { background: @HoverTint; }

#calculatorSheet { background: @KeypadBackground; }
#calculatorHeader { background: @Brand; }
#calculatorHeader[rounded="true"] { border-top-left-radius: 24px; border-top-right-radius: 24px; }
#calculatorHeader QLabel { color: white; }
#calculatorDisplay { background: white; }
QLabel#calculatorHistory { color: @KeypadHistoryText; background: transparent; }
QLabel#calculatorCurrent { color: @NearBlack; background: transparent; }
#calculatorCurrentLine { border: 2px solid transparent; border-radius: 12px; }
#calculatorCurrentLine[focused="true"] { border: 2px solid @Brand; border-radius: 12px; }

#infoPage { background: @PageBackground; }
#infoHeader { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 @Brand, stop: 1 @BrandGradientEnd); border-radius: 18px; }
#infoHeader QLabel { color: white; background: transparent; }
QLabel#infoSectionTitle { color: @Brand; }
QLabel#infoCardTitle { color: @NearBlack; }
QLabel#infoBody { color: @OnSurfaceVariant; }
QLabel#infoFooter { color: @FaintText; }
#infoIconDisc { background: @BrandTint; border-radius: 22px; }
QLabel#suggestionsNote { color: @MutedText; }
QLabel#updateTitle { color: @NearBlack; }
QLabel#updateMessage { color: @OnSurfaceVariant; }
QPushButton#updateLater { color: @Brand; font-weight: bold; padding: 8px 16px; border: none; background: transparent; }
QPushButton#updateLater:hover, QPushButton#updateLater:focus { background: @Brand/0.12; border-radius: 8px; }
QPushButton#updateNow { background: @Brand; color: white; border: none; border-radius: 8px; padding: 9px 22px; font-weight: bold; }
QPushButton#updateNow:hover { background: @BrandHover; }
QPushButton#updateNow:focus { border: 2px solid @BrandDeep; }
#undoBanner { background: @Brand; border-radius: 10px; }
#undoBanner QLabel { color: white; background: transparent; }
QPushButton#undoButton { color: white; font-weight: bold; border: none; padding: 8px 12px; background: transparent; }
QPushButton#undoButton:hover, QPushButton#undoButton:focus { background: rgba(255, 255, 255, 0.20); border-radius: 8px; }

#reportPage { background: @PageBackground; }
QLabel#reportSection { color: @ReportHeading; font-size: 18px; font-weight: bold; }
QLabel#calculationLine { font-size: 14px; }
QLineEdit#reportField, QLineEdit#fileNameField { background: white; border: 1px solid @FieldBorder; border-radius: 6px; padding: 10px 12px; font-size: 14px; }
QLineEdit#reportField:focus, QLineEdit#fileNameField:focus { border: 2px solid @Brand; padding: 9px 11px; }
#reportTotalCard { background: @ReportTotalSurface; border-radius: 12px; }
QLabel#reportTotal { font-size: 16px; font-weight: bold; }
#plotPlaceholder { background: @PlaceholderSurface; border: 1px solid @PlaceholderBorder; border-radius: 8px; }
QLabel#plotPlaceholderText { color: @PlaceholderText; font-size: 14px; background: transparent; }
QPushButton#exportPdfButton { background: @ReportAccent; color: white; border: none; border-radius: 10px; padding: 12px; font-size: 15px; font-weight: bold; }
QPushButton#exportPdfButton:hover, QPushButton#exportPdfButton:focus { background: @WarningIcon; }
#exportPdfDialog QLabel#dialogTitle { font-size: 20px; font-weight: bold; }
#exportPdfDialog QLabel#fileNameLabel { color: @Brand; }
QLabel#fileNameProblem { color: @Error; }
QPushButton#nextButton { color: @Brand; background: transparent; border: none; padding: 8px 16px; font-weight: bold; }
QPushButton#nextButton:hover, QPushButton#nextButton:focus { background: @HoverTint; border-radius: 18px; }
#previewGround { background: @PreviewGround; }
QLineEdit#headingField, QLineEdit#extraHeading, QLineEdit#extraValue { background: white; border: 1px solid @FieldBorder; border-radius: 6px; padding: 6px 10px; font-size: 13px; }
QLineEdit#headingField:focus, QLineEdit#extraHeading:focus, QLineEdit#extraValue:focus { border: 2px solid @Brand; padding: 5px 9px; }
QLabel#sectionMode { color: @MutedText; font-size: 13px; }
QToolButton#addExtraRow { background: @Brand; border: none; border-radius: 18px; }
QToolButton#removeExtraRow { background: @Danger; border: none; border-radius: 18px; }
QToolButton#addExtraRow:focus, QToolButton#removeExtraRow:focus { border: 2px solid @NearBlack; }
QPushButton#removeRowsButton { background: @Danger; color: white; border: none; border-radius: 8px; padding: 9px 22px; font-weight: 600; }
QPushButton#removeRowsButton:focus { border: 2px solid @NearBlack; }
#languagePill { background: white; border-radius: 16px; }
QLabel#languageSwitchLabel { color: @Brand; font-weight: bold; }
#reportMenu { background: white; border: 2px solid @Brand; border-radius: 14px; }
#reportMenu QToolButton { border: none; border-radius: 10px; padding: 6px 10px; color: @Brand; font-weight: 600; }
#reportMenu QToolButton:hover, #reportMenu QToolButton:focus { background: @Brand/0.12; }
QPushButton#noColorChip { background: white; border: 1px solid @Outline; border-radius: 16px; padding: 6px 16px; }
QPushButton#noColorChip:focus, QPushButton#noColorChip:hover { border: 2px solid @Brand; padding: 5px 15px; }
QToolButton#colorSwatch { border: none; border-radius: 8px; }
QToolButton#colorSwatch:focus { background: @Brand/0.18; }
#plotColorPicker QLabel#dialogTitle, #reportTextEditor QLabel#dialogTitle { font-size: 20px; font-weight: bold; }
#dialogUnderline { background: black; }
QLabel#fixedText { background: @SurfaceVariant; border-radius: 6px; padding: 10px; }

/* The angle finder and its result card; the partition project list. */
QLabel#angleChip { background: @BrandTint; color: @BrandDeep; border-radius: 14px; padding: 5px 12px; font-weight: 600; }
QLabel#countError { color: @Error; }
QPushButton#countStep { border: none; border-radius: 18px; background: transparent; }
QPushButton#countStep:hover, QPushButton#countStep:focus { background: @Brand/0.12; }
#projectCard { background: white; border: 1px solid @CardBorder; border-radius: 12px; }
#projectCard:focus { border: 2px solid @Brand; }
QLabel#projectName { font-weight: 600; font-size: 15px; }
QToolButton#projectMenu { border: none; border-radius: 18px; padding: 6px; }
QToolButton#projectMenu:hover, QToolButton#projectMenu:focus { background: @Brand/0.12; }
QToolButton#projectMenu::menu-indicator { image: none; width: 0; }
QLabel#projectEdited, QLabel#emptyDetail { color: @SecondaryText; }
QLabel#emptyTitle { color: @MutedText; font-size: 17px; font-weight: 600; }
QPushButton#dialogDanger { background: @Danger; color: white; border: none; border-radius: 8px; padding: 9px 22px; font-weight: bold; }
QPushButton#dialogDanger:focus { border: 2px solid @NearBlack; }

/* The map canvas's side-length dialog. */
#sideLengthDialog QLabel#dialogTitle { font-size: 20px; font-weight: bold; }
#sideLengthDialog QLabel#sideCaption { color: @OnSurfaceVariant; font-weight: 600; }
QLabel#sideLengthProblem { color: @Error; }
QLineEdit#sideLengthField { background: white; border: 1px solid @FieldBorder; border-radius: 6px; padding: 10px 12px; font-size: 14px; }
QLineEdit#sideLengthField:focus { border: 2px solid @Brand; padding: 9px 11px; }
QPushButton#sideDirection { background: @SurfaceVariant; color: @NearBlack; border: none; border-radius: 8px; padding: 9px 14px; font-weight: 600; }
QPushButton#sideDirection[primary="true"] { background: @Brand; color: white; }
QPushButton#sideDirection:focus { border: 2px solid @BrandDeep; }
)";

// The outlined calculate and report buttons: the accent, and lighter tints of it on hover and press.
QString outlinedButtonRules() {
  // In the template %1 is the object name, %2 the accent, %3 the hover tint and %4 the pressed
  // tint. A single arg call with four strings fills the markers in one pass, repeated ones
  // included.
  const auto rules = [](const QString& name, const QColor& accent) {
    // lighter works in percent of the HSV value. Brand has a value of 122, so 190 gives about 232
    // on hover and 170 about 207 on press. The report accent starts at 230 and would overflow; Qt
    // then takes the excess off the saturation, which makes it paler.
    return QStringLiteral("QPushButton#%1 { color: %2; background: white; border: 1.5px solid %2;"
                          " border-radius: 20px; padding: 8px 20px; font-weight: 600; }\n"
                          "QPushButton#%1:hover { background: %3; }\n"
                          "QPushButton#%1:focus { border-width: 3px; }\n"
                          "QPushButton#%1:pressed { background: %4; }\n")
        .arg(name, accent.name(), accent.lighter(190).name(), accent.lighter(170).name());
  };
  // The rules reach a button through its object name, so the button has to carry exactly one of
  // these two names.
  return rules(QStringLiteral("calculateButton"), color(Role::Brand)) +
         rules(QStringLiteral("reportButton"), color(Role::ReportAccent));
}

}  // namespace

// Searches the table from the top at each call. fromRgba keeps the alpha byte, which the QColor
// constructor taking a QRgb ignores.
QColor color(Role role) {
  for (const RoleColour& entry : kRoles)
    if (entry.role == role) return QColor::fromRgba(entry.rgb);
  // A role without a row gets Surface, the first row, so callers receive a valid colour and need
  // no check.
  return QColor::fromRgba(kRoles[0].rgb);
}

// QColor::name leaves out the alpha, so a translucent colour needs the rgba form. Alpha stays on
// the 0 to 255 scale: brand at alpha 128 gives rgba(11, 122, 92, 128), while opaque brand gives
// #0b7a5c.
QString css(const QColor& c) {
  if (c.alpha() == 255) return c.name();
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Inserts the generated button rules, then copies the text piece by piece with a literal colour in
// place of each token. The whole sheet is rebuilt at each call; just the compiled pattern is kept.
QString styleSheet() {
  QString sheet = QString::fromUtf8(kStyleSheet);
  // Done before the scan, so an @ token in the generated rules would be resolved like those in the
  // rest of the sheet.
  sheet.replace(QStringLiteral("%OUTLINED%"), outlinedButtonRules());
  // Group 1 is the role name, group 2 the optional opacity after a slash. The letters are matched
  // greedily, so @BrandHover is read whole, where replacing the names one by one could take @Brand
  // out of it and leave Hover behind.
  static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)(?:/([0-9.]+))?"));
  QString result;
  // Marks the end of the last token handled. Each round appends the untouched text up to the next
  // token and then the colour; since sheet itself is not altered during the loop, the match
  // offsets stay valid.
  qsizetype from = 0;
  for (auto it = token.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += sheet.mid(from, match.capturedStart() - from);
    from = match.capturedEnd();
    QColor value;
    // The comparison is case-sensitive: @brand would match no row and leave value invalid.
    for (const RoleColour& entry : kRoles)
      if (match.captured(1) == QLatin1String(entry.name)) value = QColor::fromRgba(entry.rgb);
    // Stops a debug build on a misspelt role. Q_ASSERT is compiled out of release builds, where an
    // invalid QColor is written as black.
    Q_ASSERT(value.isValid());
    // @Brand becomes #0b7a5c, and @Brand/0.12 becomes rgba(11, 122, 92, 0.12). The opacity is
    // passed on as written, so tokens take a fraction from 0 to 1, unlike the 0 to 255 alpha that
    // css writes.
    if (match.capturedLength(2) == 0) {
      result += value.name();
    } else {
      result += QStringLiteral("rgba(%1, %2, %3, %4)")
                    .arg(value.red())
                    .arg(value.green())
                    .arg(value.blue())
                    .arg(match.captured(2));
    }
  }
  // Adds the text after the last token; without any token, from is still 0 and this copies the
  // whole sheet.
  result += sheet.mid(from);
  return result;
}

// Call it after changing a dynamic property that a selector reads, such as chosen or filled. Qt
// matches such selectors when the style polishes the widget, so setting the property alone leaves
// the old look. It handles just the widget passed and does not walk its children.
void restyle(QWidget* widget) {
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

// Needs a constructed QApplication. The style goes first because changing it can bring in another
// palette; the palette then colours what the sheet has no rule for. Fusion is drawn by Qt and not
// by the platform, which gives the sheet the same base on each desktop.
void apply(QApplication& application) {
  application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QPalette palette;
  const QColor surface = color(Role::Surface);
  const QColor onSurface = color(Role::OnSurface);
  const QColor primary = color(Role::Primary);
  // Without a colour group, setColor fills the active, inactive and disabled groups alike, so this
  // palette gives disabled text no shade of its own.
  palette.setColor(QPalette::Window, surface);
  palette.setColor(QPalette::WindowText, onSurface);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, color(Role::SurfaceVariant));
  palette.setColor(QPalette::Text, onSurface);
  palette.setColor(QPalette::Button, color(Role::SurfaceVariant));
  palette.setColor(QPalette::ButtonText, onSurface);
  palette.setColor(QPalette::Highlight, primary);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, onSurface);
  palette.setColor(QPalette::ToolTipText, surface);
  palette.setColor(QPalette::PlaceholderText, color(Role::Outline));
  palette.setColor(QPalette::Link, primary);
  application.setPalette(palette);
  application.setStyleSheet(styleSheet());

  // The program starts with the English font; another language needs its own call to
  // applyTextFont.
  applyTextFont(application, Language::English);
}

// Registered fonts are then found by family name. The .ttf files directly in the folder are taken
// in name order. A folder that does not exist gives an empty list, and the result of
// addApplicationFont is not looked at, so a missing or unreadable font passes without a report.
void loadBundledFonts(const QString& folder) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
    QFontDatabase::addApplicationFont(dir.filePath(name));
}

// Hindi gets the Devanagari family and any other Language value Noto Sans, both at 10.5 points.
// Code that scales an inherited font builds on this size: a section card title at 1.15 times comes
// to 12.075 points.
QFont textFont(Language language) {
  // Each family falls back to the other (and to emoji) for the glyphs it lacks.
  static const bool substituted = [] {
    // Runs once, at the first call. Substitutions are global and keyed by family name, so they
    // also serve fonts created elsewhere with the same family.
    QFont::insertSubstitutions(QStringLiteral("Noto Sans"),
                               {QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Color Emoji")});
    QFont::insertSubstitutions(QStringLiteral("Noto Sans Devanagari"),
                               {QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji")});
    return true;
  }();
  Q_UNUSED(substituted);
  QFont font(language == Language::Hindi ? QStringLiteral("Noto Sans Devanagari") : QStringLiteral("Noto Sans"));
  font.setPointSizeF(10.5);
  return font;
}

// Moves the whole program to the language's font. Widgets without a font of their own follow the
// application font; the loop changes the family alone in the others. From English to Hindi, a
// label at 13.65 points in Noto Sans keeps its size and weight and becomes Noto Sans Devanagari. A
// widget set in Material Icons is left alone, because its family is not the old text family.
void applyTextFont(QApplication& application, Language language) {
  const QFont font = textFont(language);
  // Has to be read before setFont below, which overwrites the family the widgets are compared
  // with.
  const QString before = application.font().family();
  // A repeated call for the same language ends here and spares a walk over the widgets.
  if (application.font() == font) return;
  application.setFont(font);
  // Widgets given a font of their own (a size, a weight) keep the family they copied; move them along.
  for (QWidget* widget : QApplication::allWidgets()) {
    // Qt sets WA_SetFont when a widget is given its own font.
    if (!widget->testAttribute(Qt::WA_SetFont) || widget->font().family() != before) continue;
    QFont own = widget->font();
    own.setFamily(font.family());
    widget->setFont(own);
  }
}

// Material Icons works through ligatures: text such as more_vert is shaped into one symbol. The
// size is in pixels, so the symbol matches a box measured in pixels. If the family is not
// available, Qt picks another font and the name appears as letters.
QFont iconFont(int pixelSize) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(pixelSize);
  return font;
}

// Paints the symbol for normal and for double density: size 24 gives pixmaps of 24 and 48 pixels a
// side, and QIcon picks the one that suits. The colour is painted in, so another colour needs
// another icon, and each call paints afresh.
QIcon icon(const QString& name, const QColor& color, int size) {
  QIcon result;
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(QSize(size, size) * ratio);
    // Set before the painter opens, so painting uses logical units and the same 24 by 24 rectangle
    // and font size fill the 48-pixel pixmap.
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap starts with undefined contents, which would show around the symbol.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

// Draws a white disc with the logo centred on it, the corners outside the disc staying
// transparent. The pixmap has double density: for size 40 it holds 80 pixels a side yet measures
// 40 in a layout. A logo that cannot be loaded leaves the plain disc.
QPixmap logoBadge(const QString& logoPath, int size) {
  const qreal ratio = 2.0;
  QPixmap badge(QSize(size, size) * ratio);
  badge.setDevicePixelRatio(ratio);
  badge.fill(Qt::transparent);
  QPainter painter(&badge);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(0, 0, size, size));
  const QPixmap logo(logoPath);
  if (!logo.isNull()) {
    // For size 40, 28.8 rounds to 29, so the logo is fitted into 58 by 58 device pixels. One twice
    // as wide as high becomes 58 by 29, which is 29 by 14.5 logical units, and is drawn from (5.5,
    // 12.75).
    const int inner = qRound(size * 0.72);
    const QPixmap scaled = logo.scaled(QSize(inner, inner) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Back to logical units, with fractions kept so that the centring stays exact.
    const QSizeF drawn = QSizeF(scaled.size()) / ratio;
    painter.drawPixmap(QRectF((size - drawn.width()) / 2, (size - drawn.height()) / 2, drawn.width(), drawn.height()),
                       scaled, QRectF(scaled.rect()));
  }
  painter.end();
  return badge;
}

}  // namespace zemlora::Theme

/*
 * Checks the application's style sheet, its colours and its text fonts, partly as strings and
 * partly by drawing widgets and counting pixels. Style sheet and font belong to the one
 * QApplication that all tests share, so a test that changes them has to put them back: the sheet
 * through a small guard object, the font by hand. Colours from the sheet reach a widget's palette
 * only when it is polished, which is why tests that never show their widgets ask for that first.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStyleFactory>

#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"

namespace Theme = zemlora::Theme;
using Role = zemlora::Theme::Role;

namespace {

// Sets the application style sheet for one test and takes it away again.
struct AppStyleSheet {
  // Declared before the widgets in each test, so it is destroyed after them and the sheet is
  // removed when they are already gone.
  AppStyleSheet() { qApp->setStyleSheet(Theme::styleSheet()); }
  ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
};

}  // namespace

TEST(Theme, TheStyleSheetNamesOnlyKnownColours) {
  const QString sheet = Theme::styleSheet();
  // An @ or %OUTLINED% left in the text would be a placeholder that nothing replaced.
  EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << sheet.toStdString();
  EXPECT_FALSE(sheet.contains(QStringLiteral("%OUTLINED%")));
  EXPECT_TRUE(sheet.contains(Theme::brand().name()));
  EXPECT_TRUE(sheet.contains(QStringLiteral("rgba(11, 122, 92, 0.12)")));  // the brand at an opacity
}

TEST(Theme, CssKeepsTheOpacity) {
  // An opaque colour is written as hex, where 0b, 7a and 5c are the 11, 122 and 92 of the rgba
  // text above. A colour with opacity needs the rgba form, as the hex name would drop its alpha;
  // here the alpha is the whole number 18 and not a fraction.
  EXPECT_EQ(Theme::css(Theme::brand()), QStringLiteral("#0b7a5c"));
  EXPECT_EQ(Theme::css(Theme::shade(18)), QStringLiteral("rgba(0, 0, 0, 18)"));
}

TEST(Theme, WidgetsTakeTheirRoleColoursByName) {
  AppStyleSheet sheet;
  QWidget page;
  auto* note = new QLabel(QStringLiteral("note"), &page);
  note->setObjectName(QStringLiteral("skippedNote"));
  auto* plain = new QLabel(QStringLiteral("plain"), &page);
  // These widgets are never shown, so without this call their palettes would not have the sheet's
  // colours yet.
  page.ensurePolished();
  note->ensurePolished();
  plain->ensurePolished();
  EXPECT_EQ(note->palette().color(QPalette::WindowText), Theme::color(Role::OnWarning));
  EXPECT_NE(plain->palette().color(QPalette::WindowText), Theme::color(Role::OnWarning));
}

TEST(Theme, RestyleFollowsAChangedProperty) {
  AppStyleSheet sheet;
  QWidget row;
  row.setObjectName(QStringLiteral("modeRow"));
  auto* button = new QPushButton(QStringLiteral("Area Unit"), &row);
  button->setProperty("chosen", true);
  button->ensurePolished();
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
  button->setProperty("chosen", false);
  // Qt does not look at property selectors again when a property changes. Without this call the
  // button would keep its white text.
  Theme::restyle(button);
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), Theme::brand());
}

TEST(Theme, SplitDropDownsDrawTheirArrowFlatInsideTheField) {
  // The application's own style, under its style sheet.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyleSheet sheet;
  ASSERT_TRUE(QFile::exists(QStringLiteral(":/zemlora/arrow_drop_down.svg")));
  QWidget page;
  page.setStyle(fusion.get());
  page.setProperty("converterView", true);
  auto* box = new QComboBox(&page);
  box->setStyle(fusion.get());
  // Keeps a focus mark out of the picture, which would upset the pixel counts below.
  box->setFocusPolicy(Qt::NoFocus);
  box->addItems({QStringLiteral("Hectare"), QStringLiteral("Acre")});
  box->setGeometry(0, 0, 240, 42);
  page.resize(260, 60);
  page.show();
  QApplication::processEvents();
  const QImage image = box->grab().toImage();
  // Above and below the arrow, the drop-down part is the field's own white up to the rounded
  // border: no bevel line along its bottom.
  int marks = 0;
  // Looks at 24 columns in four rows, two near the top and two near the bottom, and leaves out the
  // last 6 columns with the rounded border. Each pixel darker than 235 counts as a mark.
  for (int x = image.width() - 30; x < image.width() - 6; ++x)
    for (int y : {5, 8, image.height() - 4, image.height() - 3}) marks += qGray(image.pixel(x, y)) < 235;
  EXPECT_EQ(marks, 0);
  // The arrow itself is drawn, in the middle of the height.
  int arrow = 0;
  // Seven rows around the middle, with a darker limit of 160, so that only the arrow's own strokes
  // count and not its pale edges.
  for (int x = image.width() - 30; x < image.width() - 4; ++x)
    for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y) arrow += qGray(image.pixel(x, y)) < 160;
  EXPECT_GT(arrow, 10);
}

TEST(Theme, HindiTextsFindTheirGlyphsWithoutOpenTypeWarnings) {
  // Static, because a message handler is a plain function pointer and the lambda may not capture
  // anything.
  static int warnings = 0;
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains(QStringLiteral("OpenType support missing"))) ++warnings;
  });
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  // Sizes and weights no other test uses, so the font cache holds none of them yet.
  for (int i = 0; i < 6; ++i) {
    // The text mixes Devanagari with Latin letters and digits, so both scripts are looked up.
    auto* label = new QLabel(QStringLiteral("इकाई परिवर्तन 12.5 sq.ft"), &page);
    QFont font = Theme::textFont(zemlora::Language::Hindi);
    font.setPixelSize(31 + i);
    font.setWeight(i % 2 ? QFont::Bold : QFont::Normal);
    label->setFont(font);
    column->addWidget(label);
  }
  page.show();
  (void)page.grab();
  // Fonts are loaded while the page is shown and grabbed, so the counting may end here. The
  // earlier handler has to come back before the lines below, or later tests would lose their
  // messages.
  qInstallMessageHandler(previous);
  EXPECT_EQ(warnings, 0);
  // QFontInfo tells which font was really found; QFont would only repeat the name that was asked
  // for.
  EXPECT_EQ(QFontInfo(Theme::textFont(zemlora::Language::Hindi)).family(), "Noto Sans Devanagari");
  EXPECT_EQ(QFontInfo(Theme::textFont(zemlora::Language::English)).family(), "Noto Sans");
}

TEST(Theme, FocusedRoundedButtonsDrawNoRectangleOverTheirText) {
  AppStyleSheet sheet;
  // setStyle() does not take ownership, so the style is declared before the page and outlives the
  // buttons that use it.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QWidget page;
  page.setStyle(fusion.get());
  auto* row = new QWidget(&page);
  row->setObjectName(QStringLiteral("modeRow"));
  auto* layout = new QVBoxLayout(row);
  auto* mode = new QPushButton(QStringLiteral("मापन इकाई"), row);
  mode->setProperty("chosen", false);
  auto* generate = new QPushButton(QStringLiteral("उत्पन्न करें"), row);
  generate->setObjectName(QStringLiteral("generateButton"));
  for (QPushButton* button : {mode, generate}) {
    button->setStyle(fusion.get());
    button->setMinimumSize(220, 40);
    layout->addWidget(button);
  }
  page.resize(260, 120);
  page.show();
  QApplication::setActiveWindow(&page);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  for (QPushButton* button : {mode, generate}) {
    // Takes the focus off the button before its plain picture. On the second round it still needs
    // that, as the button before it had the focus.
    page.setFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    page.setAttribute(Qt::WA_KeyboardFocusChange);  // as after Tab: the style draws its focus marks
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // The focus shows on the rounded border only: between the rounded ends, inside the border, the
    // button is drawn as without focus.
    const int end = button->height() / 2;
    // For a button 40 high this leaves out 20 px at each end and 4 px at the top and bottom, where
    // the border may change with the focus.
    const QRect inside = button->rect().adjusted(end, 4, -end, -4);
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) changed += plain.pixel(x, y) != focused.pixel(x, y);
    EXPECT_EQ(changed, 0) << button->text().toStdString();
  }
}

TEST(Theme, WidgetsWithAFontOfTheirOwnFollowTheLanguagesFont) {
  // Kept for the last line, because applyTextFont() changes the font of the whole application.
  QFont appFont = QApplication::font();
  Theme::applyTextFont(*qApp, zemlora::Language::English);
  QWidget page;
  auto* title = new QLabel(QStringLiteral("Unit Conversion"), &page);
  // Gives the title a weight and size of its own. The language change has to swap only the family
  // and leave both of these alone.
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPixelSize(23);
  title->setFont(bold);
  auto* icon = new QLabel(QStringLiteral("arrow_back"), &page);
  icon->setFont(Theme::iconFont(24));
  Theme::applyTextFont(*qApp, zemlora::Language::Hindi);
  EXPECT_EQ(title->font().family(), "Noto Sans Devanagari");
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->font().pixelSize(), 23);
  EXPECT_EQ(icon->font().family(), Theme::iconFont(24).family());  // icons keep their font
  // Back again, so a widget that has already been switched once still follows the next change.
  Theme::applyTextFont(*qApp, zemlora::Language::English);
  EXPECT_EQ(title->font().family(), "Noto Sans");
  QApplication::setFont(appFont);
}

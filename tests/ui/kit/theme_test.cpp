#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStyleFactory>

#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"

namespace Theme = zemlora::Theme;
using Role = zemlora::Theme::Role;

namespace {

// Sets the application style sheet for one test and takes it away again.
struct AppStyleSheet {
  AppStyleSheet() { qApp->setStyleSheet(Theme::styleSheet()); }
  ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
};

}  // namespace

TEST(Theme, TheStyleSheetNamesOnlyKnownColours) {
  const QString sheet = Theme::styleSheet();
  EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << sheet.toStdString();
  EXPECT_FALSE(sheet.contains(QStringLiteral("%OUTLINED%")));
  EXPECT_TRUE(sheet.contains(Theme::brand().name()));
  EXPECT_TRUE(sheet.contains(QStringLiteral("rgba(11, 122, 92, 0.12)")));  // the brand at an opacity
}

TEST(Theme, CssKeepsTheOpacity) {
  EXPECT_EQ(Theme::css(Theme::brand()), QStringLiteral("#0b7a5c"));
  EXPECT_EQ(Theme::css(Theme::shade(18)), QStringLiteral("rgba(0, 0, 0, 18)"));
}

TEST(Theme, WidgetsTakeTheirRoleColoursByName) {
  AppStyleSheet sheet;
  QWidget page;
  auto* note = new QLabel(QStringLiteral("note"), &page);
  note->setObjectName(QStringLiteral("skippedNote"));
  auto* plain = new QLabel(QStringLiteral("plain"), &page);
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
  for (int x = image.width() - 30; x < image.width() - 6; ++x)
    for (int y : {5, 8, image.height() - 4, image.height() - 3}) marks += qGray(image.pixel(x, y)) < 235;
  EXPECT_EQ(marks, 0);
  // The arrow itself is drawn, in the middle of the height.
  int arrow = 0;
  for (int x = image.width() - 30; x < image.width() - 4; ++x)
    for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y) arrow += qGray(image.pixel(x, y)) < 160;
  EXPECT_GT(arrow, 10);
}

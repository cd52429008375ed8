#include <QApplication>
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

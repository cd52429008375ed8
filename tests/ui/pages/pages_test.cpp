/*
 * Drives the information pages, the suggestions page and the side menu as a user would, inside a
 * test shell that holds the navigator, overlays and launcher. The information pages are checked
 * from one table: a factory opens the page, a text function gives the expected content, and the
 * labels found on the page are compared with it. Most tests push a plain label first, so that a
 * page which closes leaves something under it.
 */
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "shell_env.h"
#include "ui/home/side_menu.h"
#include "ui/kit/app_bar.h"
#include "ui/pages/about_us_screen.h"
#include "ui/pages/privacy_policy_screen.h"
#include "ui/pages/suggestions_screen.h"
#include "ui/pages/terms_conditions_screen.h"
#include "ui/shell/screen_directory.h"

namespace zemlora {
namespace {

// Searches the whole widget tree, not just direct children, so text inside nested cards is found
// too. Empty labels are left out.
QStringList texts(QWidget* page) {
  QStringList all;
  for (auto* label : page->findChildren<QLabel*>())
    if (!label->text().isEmpty()) all << label->text();
  return all;
}

// One row of the table: function pointers let the same loop open a page and ask for its wording in
// either language.
struct PageCase {
  const char* name;
  QWidget* (*open)(Shell);
  AppText::InfoPage (*texts)(Language);
};
const PageCase kPages[] = {
    {"about", &Screens::aboutUs, &AppText::aboutPage},
    {"privacy", &Screens::privacyPolicy, &AppText::privacyPage},
    {"terms", &Screens::termsConditions, &AppText::termsPage},
};

TEST(InfoPages, ShowEveryTextAndFollowTheLanguageAtOnce) {
  for (const PageCase& c : kPages) {
    test::ShellEnv env(QSize(1280, 720));
    env.navigator->push(new QLabel("home"));
    auto* page = qobject_cast<InfoPageScreen*>(c.open(env.shell()));
    ASSERT_NE(page, nullptr) << c.name;
    env.navigator->push(page);
    // The page is not reopened between passes: the toggle at the end of the first one must change
    // the labels already on screen. The second toggle returns to English, which the "Back" name
    // checked below relies on.
    for (Language language : {Language::English, Language::Hindi}) {
      const AppText::InfoPage expected = c.texts(language);
      const QStringList shown = texts(page);
      QStringList wanted{expected.barTitle, expected.heading, expected.subtitle, expected.introduction.title,
                         expected.closing.title, expected.footer};
      wanted << expected.introduction.paragraphs << expected.closing.paragraphs;
      for (const AppText::InfoBlock& card : expected.cards) wanted << card.title << card.paragraphs;
      // The comparison is with a label's whole text, so each paragraph has to sit in a label of
      // its own.
      for (const QString& text : wanted) EXPECT_TRUE(shown.contains(text)) << c.name << ": " << text.toStdString();
      env.context->language().toggleLanguage();
    }
    // Back closes the page.
    QToolButton* back = page->findChild<AppBar*>()->backButton();
    EXPECT_EQ(back->accessibleName(), "Back");
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(env.navigator->count(), 1) << c.name;
  }
}

TEST(InfoPages, HeadingsThatStayEnglishDoSoInHindi) {
  const AppText::InfoPage about = AppText::aboutPage(Language::Hindi);
  EXPECT_EQ(about.heading, "Zemlora");
  // Cards are addressed by position, so inserting or reordering cards in the page text means
  // updating these indexes.
  EXPECT_EQ(about.cards[1].title, "Batwara AutoCAD");
  EXPECT_EQ(about.cards[2].title, "Map Measurement");
  EXPECT_EQ(about.cards[4].title, "My Survey Work Manager");
  EXPECT_EQ(about.cards[4].paragraphs.size(), 6);
  EXPECT_EQ(about.introduction.paragraphs.size(), 5);
  EXPECT_EQ(AppText::privacyPage(Language::Hindi).heading, "Zemlora Privacy Policy");
  EXPECT_EQ(AppText::privacyPage(Language::Hindi).cards[5].title, "Third-Party Services");
  EXPECT_EQ(AppText::termsPage(Language::Hindi).heading, "Zemlora Terms & Conditions");
  EXPECT_EQ(AppText::termsPage(Language::English).cards.size(), 8);
  EXPECT_EQ(AppText::privacyPage(Language::English).cards.size(), 7);
  EXPECT_EQ(AppText::aboutPage(Language::English).cards.size(), 6);
}

TEST(InfoPages, TheListStaysAtMost950WideAndCentred) {
  // 1280 is wider than the limit, so the column is capped and centred; 800 is below it, so the
  // column takes the width less its margins, between 753 and 799.
  for (int width : {1280, 800}) {
    test::ShellEnv env(QSize(width, 720));
    auto* page = new PrivacyPolicyScreen(env.shell());
    env.navigator->push(page);
    QTest::qWait(20);
    QWidget* column = page->contentColumn();
    QWidget* viewport = page->findChild<QScrollArea*>()->viewport();  // the window less the scroll bar
    // Measured against the viewport, since the scroll bar shifts the centre. The tolerance of 1
    // covers integer rounding: a 950 wide column at x 165 in a 1280 wide viewport has its centre
    // at 639, not 640.
    const QRect placed(column->mapTo(viewport, QPoint(0, 0)), column->size());
    if (width == 1280) {
      EXPECT_EQ(placed.width(), InfoPageScreen::kMaxContentWidth);
      EXPECT_NEAR(placed.center().x(), viewport->width() / 2, 1);
    } else {
      EXPECT_LT(placed.width(), 800);
      EXPECT_GT(placed.width(), 800 - 48);
    }
  }
}

TEST(SuggestionsScreen, OpensTheSuggestionsPageInTheBrowserOncePerOpening) {
  test::ShellEnv env;
  env.navigator->push(new QLabel("home"));
  for (int opening = 1; opening <= 2; ++opening) {
    env.navigator->push(Screens::suggestions(env.shell()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.launcher.launched.size() == opening; }, 2000)) << opening;
    QTest::qWait(50);
    // A repaint of the open page must not launch the browser again; the waits give a second launch
    // time to show up in the count.
    env.navigator->top()->update();
    QTest::qWait(50);
    EXPECT_EQ(env.launcher.launched.size(), opening);
    EXPECT_TRUE(texts(env.navigator->top()).contains("Suggestions page opened in browser"));
    env.navigator->pop();
  }
  EXPECT_EQ(env.launcher.launched, (QStringList{"https://zemlora.in/suggestions/", "https://zemlora.in/suggestions/"}));
  EXPECT_EQ(SuggestionsScreen::suggestionsUrl("https://zemlora.in/").toString(), "https://zemlora.in/suggestions/");
}

TEST(SideMenu, InformationEntriesOpenTheirPages) {
  // The entry is an index into the menu's buttons in the order findChildren returns them.
  const struct {
    int entry;
    const char* screen;
  } cases[] = {{3, "aboutUsScreen"}, {4, "termsConditionsScreen"}, {5, "privacyPolicyScreen"}};
  for (const auto& c : cases) {
    test::ShellEnv env(QSize(1280, 720));
    env.navigator->push(new QLabel("home"));
    auto* menu = new SideMenu(env.shell(), SideMenu::Form::SideBar);
    menu->show();
    QList<QToolButton*> entries = menu->findChildren<QToolButton*>("sideMenuEntry");
    ASSERT_EQ(entries.size(), 6);
    entries[c.entry]->click();
    EXPECT_EQ(env.navigator->top()->objectName(), c.screen);
    // The menu was built on this pass's shell, so it goes before env does.
    delete menu;
  }
}

}  // namespace
}  // namespace zemlora

/*
 * Runs the home and splash screens in a working shell: AppIn joins a temporary home, a fake cloud
 * plugin, the application context and a window with its navigator and overlay host. A test pushes
 * a screen onto the navigator, acts on it by mouse, button or accessibility interface, and reads
 * the outcome from the navigator's stack, the overlay entries and the preferences. Direct
 * reactions to a click are checked at once, while layout, start-up and update checks need the
 * event loop to run first. The language tour counts as done unless a test asks for a first start,
 * so that other tests can count overlays without it.
 */
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "config_host_server.h"
#include "core/app/app_config.h"
#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/device/device_id.h"
#include "core/tour/language_tour.h"
#include "core/update/update_checker.h"
#include "core/keypad/calculator_visibility.h"
#include "core/home/home_layout.h"
#include "platform/preference_store.h"
#include "ui/home/home_screen.h"
#include "ui/splash/splash_screen.h"
#include "temp_home.h"
#include "terrawick/plugins/cloud_core.h"
#include "ui/kit/card_grid.h"
#include "ui/shell/navigator.h"
#include "ui/shell/language_tour_overlay.h"
#include "ui/shell/overlay_host.h"
#include "ui/update/update_dialog.h"
#include "ui/home/side_menu.h"
#include "ui/home/tool_card.h"
#include "ui/home/wide_card.h"
#include "zemlora_app.h"

using namespace zemlora;

namespace {

class FakeCloud : public terrawick::plugins::CloudCore {
public:
  // Ignores the options and finishes without suspending, so a start that awaits it is not held up.
  QCoro::Task<> initializeApp(terrawick::plugins::CloudOptions) override { co_return; }
};

// The application with the shipped data folder and a cloud service that always initialises.
template <class Home>
struct AppIn {
  // The order of these members matters, because they are built from top to bottom and destroyed in
  // reverse. The context needs the path from home, the settings and the cloud, so those come
  // first; the navigator and overlays need the window, and the shell refers to the context,
  // navigator and overlays.
  Home home;
  FakeCloud cloud;
  platform::Settings settings = platform::Settings::load(ZEMLORA_DATA_SOURCE, {});
  AppContext context{AppContext::Services{
      settings, platform::HostInfo::fromRunningHost(),
      platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
        // Only the cloud plugin is found; a lookup of another name gives null. The pointer stays
        // valid for the context's whole life, because cloud is declared before it.
        return std::string_view(name) == FakeCloud::kRegistrarName ? &cloud : nullptr;
      }),
      home.file("prefs.json"), nullptr}};
  QWidget window;
  // Owned by the window through Qt's parent link, so it is deleted with the window, which goes
  // while the context still exists.
  Navigator* navigator = new Navigator(&window);
  OverlayHost overlays{&window};
  Shell shell{context, *navigator, overlays};

  // The language tour is done unless a test asks for a first start: it would lie over every screen.
  explicit AppIn(QSize size, std::optional<platform::Settings> use = std::nullopt, bool firstStart = false)
      : settings(use.value_or(platform::Settings::load(ZEMLORA_DATA_SOURCE, {}))) {
    // Has to happen before a screen is pushed, because the home screen looks at this when it
    // decides whether to show the tour.
    if (!firstStart) LanguageTour::complete(context.preferences());
    (new QVBoxLayout(&window))->addWidget(navigator);
    // Sized before it is shown, so the first layout already works with the width the test asked
    // for.
    window.resize(size);
    window.show();
  }
};

using App = AppIn<test::TempHome>;

// A home whose preference file is there but cannot be read (a folder stands in its place).
struct UnreadablePreferencesHome : test::TempHome {
  // Runs while the home member is being built, before the context is given this path, so the
  // preferences meet a folder from the start.
  UnreadablePreferencesHome() { QDir().mkpath(file("prefs.json")); }
};

}  // namespace

// Each limit belongs to the smaller layout: 1100 is not yet desktop, 1000 still has four columns
// and 700 still has three. One pixel more changes the answer.
TEST(HomeLayout, ThresholdsAreStrict) {
  EXPECT_FALSE(HomeLayout::isDesktop(1100));
  EXPECT_TRUE(HomeLayout::isDesktop(1101));
  EXPECT_EQ(HomeLayout::gridColumns(1001), 5);
  EXPECT_EQ(HomeLayout::gridColumns(1000), 4);
  EXPECT_EQ(HomeLayout::gridColumns(701), 4);
  EXPECT_EQ(HomeLayout::gridColumns(700), 3);
  // Four cells of 250 take 1000 of the 1036; the remaining 36 is three gaps of 12 between them.
  EXPECT_DOUBLE_EQ(HomeLayout::cellSize(1036, 4), 250.0);
  EXPECT_EQ(HomeLayout::cardSizeStep(700), 0);
  EXPECT_EQ(HomeLayout::cardSizeStep(1001), 2);
}

TEST(HomeScreen, SideBarAboveElevenHundredDrawerOtherwise) {
  App app(QSize(1101, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  // Lets the event loop deliver the pending show, resize and layout events before sizes and
  // visibility are read.
  QTest::qWait(10);
  EXPECT_TRUE(home->isDesktopLayout());
  EXPECT_NE(home->findChild<SideMenu*>(), nullptr);
  EXPECT_TRUE(home->findChild<SideMenu*>()->isVisible());

  // One pixel narrower is enough to cross the strict limit of 1100.
  app.window.resize(1100, 720);
  QTest::qWait(10);
  EXPECT_FALSE(home->isDesktopLayout());
  // The side bar is hidden but still exists among the children, so its visibility is what has to
  // be checked.
  EXPECT_FALSE(home->findChild<SideMenu*>()->isVisible());
  home->openDrawer();
  // The drawer lies in the overlay host, not in the home screen, so it is looked for there.
  ASSERT_EQ(app.overlays.entries().size(), 1);
  EXPECT_EQ(app.overlays.entries().first()->kind(), OverlayEntry::Kind::Drawer);
}

TEST(HomeScreen, GridCardsAreSquareAndFollowTheGridWidth) {
  App app(QSize(1280, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  QTest::qWait(10);
  CardGrid* grid = home->toolGrid();
  // Taken from the grid's own width, not the window's 1280, because at that size the side bar is
  // shown next to it.
  const int columns = HomeLayout::gridColumns(grid->width());
  EXPECT_EQ(grid->columns(), columns);
  const QWidget* first = grid->findChildren<ToolCard*>().first();
  // Widget widths are whole pixels while the computed cell size can be a fraction, so one pixel of
  // difference is allowed.
  EXPECT_NEAR(first->width(), HomeLayout::cellSize(grid->width(), columns), 1.0);
  EXPECT_EQ(first->width(), first->height());
}

TEST(HomeScreen, ToggleCardFollowsTheCalculatorFlagBothWays) {
  App app(QSize(1280, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  CalculatorVisibility& visibility = app.context.calculatorVisibility();
  ToolCard* toggle = home->calculatorToggleCard();
  EXPECT_TRUE(toggle->isActive());
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_FALSE(visibility.isVisible());
  EXPECT_FALSE(toggle->isActive());
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(visibility.isVisible());
  // No click is involved here, so the card can only be right if it follows the flag itself and
  // does not just count its own presses.
  visibility.setVisible(false);  // changed elsewhere
  EXPECT_FALSE(toggle->isActive());
}

TEST(HomeScreen, LanguageSwitchRelabelsButFixedEnglishTextsStay) {
  App app(QSize(1280, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  QTest::qWait(5);
  // Collects the labels afresh on each call, because the language switch changes the texts of
  // cards that already exist.
  auto labels = [home] {
    QStringList result;
    for (ToolCard* card : home->findChildren<ToolCard*>()) result << card->label();
    return result;
  };
  EXPECT_TRUE(labels().contains("Heron's Triangle"));
  app.context.language().toggleLanguage();
  EXPECT_TRUE(labels().contains(QStringLiteral("हेरॉन त्रिभुज")));
  EXPECT_TRUE(labels().contains("Calculator Toggle"));
  EXPECT_TRUE(labels().contains("Batwara Projects"));
}

TEST(HomeScreen, ACardOpensItsScreen) {
  App app(QSize(1280, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  // The new screen is pushed during the click itself, so the stack can be checked without waiting:
  // home below, the opened screen on top.
  QTest::mouseClick(home->toolGrid()->findChildren<ToolCard*>().first(), Qt::LeftButton);
  EXPECT_EQ(app.navigator->count(), 2);
  EXPECT_NE(app.navigator->top(), home);
}

TEST(HomeScreen, CardsArePushButtonsToAssistiveTechnology) {
  App app(QSize(1280, 720));
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  QList<QWidget*> cards;
  for (ToolCard* card : home->findChildren<ToolCard*>()) cards << card;
  for (WideCard* card : home->findChildren<WideCard*>()) cards << card;
  // Keeps the loop below from passing simply because no cards were found.
  ASSERT_GT(cards.size(), 4);
  for (QWidget* card : cards) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(face, nullptr);
    // The name is printed on failure to tell which card has the wrong role.
    EXPECT_EQ(face->role(), QAccessible::Button) << card->accessibleName().toStdString();
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    ASSERT_NE(face->actionInterface(), nullptr);
    EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(face->state().focusable);
  }

  // "press" opens the card's screen, as a click does.
  QAccessibleInterface* first = QAccessible::queryAccessibleInterface(home->toolGrid()->findChildren<ToolCard*>().first());
  first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(app.navigator->count(), 2);
  // Back to the home screen, so that the toggle is tried with its own screen on top.
  app.navigator->pop();

  // The toggle card says whether the calculator is on, and "press" switches it.
  QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(home->calculatorToggleCard());
  EXPECT_TRUE(toggle->state().checkable);
  EXPECT_TRUE(toggle->state().checked);
  toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(app.context.calculatorVisibility().isVisible());
  EXPECT_FALSE(toggle->state().checked);
  // Set on the flag and not through the card, to show that the state reported to assistive
  // technology is kept up to date from outside as well.
  app.context.calculatorVisibility().setVisible(true);
  EXPECT_TRUE(toggle->state().checked);
  // Plain cards are not checkable.
  EXPECT_FALSE(first->state().checkable);
}

TEST(HomeScreen, FirstFrameMakesTheDeviceIdAndShowsTheTourThatTheLanguageButtonCompletes) {
  // The last argument leaves the tour due, as on a first start.
  App app(QSize(1280, 720), std::nullopt, true);
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  // The tour comes up only once the event loop has run, so this waits up to three seconds for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return LanguageTourOverlay::current(app.overlays) != nullptr; }, 3000));
  // value_or turns a missing id into an empty text, which fails the check instead of reading an
  // empty optional.
  EXPECT_TRUE(app.context.preferences().getString(DeviceId::kStoreKey).value_or("").startsWith("zemlora_unknown_"));
  // The shipped configuration names the installed version: no update dialog, nothing stored.
  QTest::qWait(300);
  // The single entry is the tour; an update dialog would make it two.
  EXPECT_EQ(app.overlays.entries().size(), 1);
  EXPECT_FALSE(app.context.preferences().contains(UpdateChecker::kFirstSeenKey));

  QToolButton* language = nullptr;
  // Found by its accessible name, which while English is active is the name of the other language.
  for (auto* button : home->findChildren<QToolButton*>())
    if (button->accessibleName() == AppText::otherLanguageName(Language::English)) language = button;
  ASSERT_NE(language, nullptr);
  // One click has to do three things: switch the language, take the tour away and store that it is
  // completed.
  language->click();
  EXPECT_TRUE(app.context.language().isHindi());
  EXPECT_EQ(LanguageTourOverlay::current(app.overlays), nullptr);
  EXPECT_FALSE(LanguageTour::isDue(app.context.preferences()));
}

TEST(HomeScreen, TheTourGoesWithTheHomeScreenWhenACardUnderItOpensAnotherScreen) {
  App app(QSize(1280, 720), std::nullopt, true);
  auto* home = new HomeScreen(app.shell);
  app.navigator->push(home);
  ASSERT_TRUE(QTest::qWaitFor([&] { return LanguageTourOverlay::current(app.overlays) != nullptr; }, 3000));
  // A QPointer turns null when its object is deleted, so the check below holds whether the entry
  // has been deleted or only hidden.
  QPointer<OverlayEntry> tour = LanguageTourOverlay::current(app.overlays);

  // Assistive technology presses a card under the coach mark.
  QAccessibleInterface* card = QAccessible::queryAccessibleInterface(home->toolGrid()->findChildren<ToolCard*>().first());
  card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_NE(app.navigator->top(), home);
  EXPECT_TRUE(tour.isNull() || !tour->isVisible());
  EXPECT_EQ(LanguageTourOverlay::current(app.overlays), nullptr);
  EXPECT_TRUE(LanguageTour::isDue(app.context.preferences()));  // not completed: due at the next start
}

TEST(HomeScreen, ANewerVersionOnTheConfigurationHostBringsTheUpdateDialog) {
  test::ConfigHostServer host;
  // The answer has to be in place before the home screen is pushed, since the check for a newer
  // version asks this host.
  host.setJson("desktop_appconfig.json",
               R"({"latest_version": "9.0.0", "update_url": "https://zemlora.in/download", "message_en": "Get 9"})");
  App app(QSize(1280, 720),
          platform::Settings::fromJson({{"configHost", host.baseUrl().toStdString()}}, ZEMLORA_DATA_SOURCE));
  app.navigator->push(new HomeScreen(app.shell));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.overlays.entries().isEmpty(); }, 5000));
  // The tour is already done here, so the first entry can be the dialog; qobject_cast gives null
  // if it is something else.
  auto* dialog = qobject_cast<UpdateDialog*>(app.overlays.entries().first()->content());
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->laterButton(), nullptr);
  EXPECT_TRUE(app.context.preferences().contains(UpdateChecker::kFirstSeenKey));
  // No button has been pressed yet, so the version is recorded as soon as the dialog is shown and
  // not when it is put off.
  EXPECT_EQ(app.context.preferences().getString(UpdateChecker::kIgnoredVersionKey), "9.0.0");
}

TEST(SideMenu, ShareCopiesTheSevenLines) {
  // The seven lines include the two blank ones, and the function itself adds "/app" to the address
  // it is given.
  EXPECT_EQ(SideMenu::shareText("https://zemlora.in"),
            QStringLiteral("📐 Zemlora – Land Area Calculator App\n\nIndian land area calculation made easy!\n"
                           "Supports Kattha, Dhur & Decimal units.\n\n👉 Download now:\nhttps://zemlora.in/app"));
}

TEST(SplashScreen, OfflineDefaultsStillReachTheHomeScreen) {
  App app(QSize(1280, 720));
  app.navigator->push(new SplashScreen(app.shell));
  // With the local configuration host the start needs no network; the home screen follows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<HomeScreen*>(app.navigator->top()) != nullptr; }, 5000));
  EXPECT_EQ(app.navigator->count(), 1);  // the splash is gone, nothing to go back to
  EXPECT_TRUE(app.overlays.entries().isEmpty());
}

TEST(SplashScreen, ABackendAddressThatCannotBeUsedDoesNotHoldBackTheStart) {
  // One address is empty and the other uses plain http; backendBaseUrl() refuses both. Each round
  // has its own host and application, so nothing carries over.
  for (const char* url : {"", "http://api.zemlora.in"}) {
    test::ConfigHostServer host;
    host.setJson("desktop_appconfig.json", QByteArray(R"({"backend": {"base_url": ")") + url + "\"}}");
    App app(QSize(1280, 720), platform::Settings::fromJson({{"configHost", host.baseUrl().toStdString()}}, ZEMLORA_DATA_SOURCE));
    app.navigator->push(new SplashScreen(app.shell));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<HomeScreen*>(app.navigator->top()) != nullptr; }, 5000)) << url;
    EXPECT_TRUE(app.overlays.entries().isEmpty()) << url;
    // The online services say why they cannot work.
    EXPECT_THROW(app.context.appConfig().backendBaseUrl(), AppConfigError);
  }
}

TEST(SplashScreen, UnreadablePreferencesAreLeftAloneAndTheUserIsTold) {
  // The constructor still marks the tour as done, but only in memory, which is enough to keep it
  // off the screen here.
  AppIn<UnreadablePreferencesHome> app(QSize(1280, 720));
  app.navigator->push(new SplashScreen(app.shell));
  ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<HomeScreen*>(app.navigator->top()) != nullptr; }, 5000));
  // With the tour out of the way, the only overlay is the notice about the settings.
  ASSERT_EQ(app.overlays.entries().size(), 1);
  const auto labels = app.overlays.entries().first()->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Settings Not Saved"; }));
  app.context.language().toggleLanguage();  // a change made now stays in memory only
  // flush() is a coroutine, so it is run to its end here; it reports false because the change
  // could not be written.
  EXPECT_FALSE(test::runTask(app.context.preferences().flush()));
  // The folder must still be there: saving may not replace what could not be read.
  EXPECT_TRUE(QFileInfo(app.home.file("prefs.json")).isDir());
}

TEST(SplashScreen, PictureFollowsTheWidth) {
  // The desktop picture starts at exactly 900, so unlike the limits in HomeLayout this one belongs
  // to the larger side.
  EXPECT_EQ(SplashScreen::imageFor(899), "assets/splash_logo.png");
  EXPECT_EQ(SplashScreen::imageFor(900), "assets/splash_desktop.png");
}

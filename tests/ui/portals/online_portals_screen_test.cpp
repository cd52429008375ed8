/*
 * Runs the portal list screen against a small directory file written into the test's home folder.
 * The screen loads that file, its search field filters the model, and opening a row leads to the
 * browser launcher or to an in-app page on the navigator. The launcher is a recorder, so a test
 * can see which addresses would have left the application.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "core/portals/online_portal_list_model.h"
#include "core/portals/online_portal_provider.h"
#include "screens_fixture.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/kit/app_bar.h"
#include "ui/portals/online_portals_screen.h"
#include "ui/portals/portal_web_view_screen.h"

namespace zemlora {
namespace {

using Json = nlohmann::ordered_json;
using test::ScreensEnv;

class RecordingLauncher : public terrawick::plugins::UrlLauncher {
public:
  QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
  QCoro::Task<bool> launch(QUrl url) override {
    launched << url.toString();
    co_return true;
  }
  QStringList launched;
};

class PortalsScreenView : public ::testing::Test {
protected:
  PortalsScreenView() {
    Json portals = Json::array();
    portals.push_back({{"id", "bihar"}, {"icon", "account_balance"}, {"title", "Bihar Bhumi"},
                       {"subtitle", "Bihar land records"}, {"url", "https://biharbhumi.example.gov.in"},
                       {"keywords", {"jamabandi"}}});
    portals.push_back({{"id", "up"}, {"icon", "public"}, {"title", "UP Bhulekh"}, {"subtitle", "Khatauni"},
                       {"url", "https://upbhulekh.example.gov.in"}, {"open_mode", "in_app"}});
    // This entry is still listed, as the row count of 3 shows; its address is refused when it is
    // opened.
    portals.push_back({{"id", "bad"}, {"icon", "public"}, {"title", "Local file"}, {"subtitle", "not a web page"},
                       {"url", "file:///etc/passwd"}});
    QFile file(env.home.file("host/online_portals.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(
        Json{{"version", "1"}, {"theme", {{"card_color", "#FFFFFF"}}}, {"portals", portals}}.dump()));
  }

  OnlinePortalsScreen* openLoaded() {
    auto* screen = env.open<OnlinePortalsScreen>();
    // Loading goes on after the screen is opened, so the model is not read until the spinner has
    // gone. EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(ScreensEnv::waitUntil([&] { return !screen->showsSpinner(); }));
    return screen;
  }

  // Declared before the environment, so it is built first and destroyed last; the plugin lookup
  // below hands out its address.
  RecordingLauncher launcher;
  ScreensEnv env{{}, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
                   // Any other plugin is reported as missing, the web view among them, which is
                   // why the in-app page later offers a browser button.
                   return QByteArray(name) == terrawick::plugins::UrlLauncher::kRegistrarName ? &launcher : nullptr;
                 })};
};

TEST_F(PortalsScreenView, ListsTheDirectoryAndFiltersAsTheUserTypes) {
  auto* screen = openLoaded();
  ASSERT_EQ(screen->model()->rowCount(), 3);
  EXPECT_EQ(screen->searchField()->placeholderText(), "Search portals...");
  // The title holds no such text: the match comes from the keyword "jamabandi", and letter case
  // does not count.
  QTest::keyClicks(screen->searchField(), "JAMA");
  ASSERT_EQ(screen->model()->rowCount(), 1);
  EXPECT_EQ(screen->model()->index(0).data().toString(), "Bihar Bhumi");
  screen->searchField()->clear();
  EXPECT_EQ(screen->model()->rowCount(), 3);
}

TEST_F(PortalsScreenView, ACardOpensTheBrowserOrTheInAppPage) {
  auto* screen = openLoaded();
  QListView* list = screen->list();
  // An item view receives its mouse events on the viewport, and visualRect is given in viewport
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(screen->model()->index(0)).center());
  EXPECT_EQ(launcher.launched, QStringList{"https://biharbhumi.example.gov.in"});

  screen->openPortal(2);  // a file address is never handed over
  EXPECT_EQ(launcher.launched.size(), 1);

  list->setFocus();
  // Row 1 has the open mode "in_app", so the Return key must lead to a page and not to the
  // launcher.
  list->setCurrentIndex(screen->model()->index(1));
  QTest::keyClick(list, Qt::Key_Return);
  auto* page = qobject_cast<PortalWebViewScreen*>(env.navigator->top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "UP Bhulekh");
  ASSERT_NE(page->browserButton(), nullptr);  // no in-app web view here: the browser instead
  page->browserButton()->click();
  EXPECT_EQ(launcher.launched.last(), "https://upbhulekh.example.gov.in");
  page->findChild<AppBar*>()->backButton()->click();
  EXPECT_EQ(env.navigator->top(), screen);
}

TEST_F(PortalsScreenView, OpeningAgainShowsTheWholeListUnderTheEmptyField) {
  auto* first = openLoaded();
  // This matches the subtitle of the second portal.
  QTest::keyClicks(first->searchField(), "khatauni");
  ASSERT_EQ(first->model()->rowCount(), 1);
  first->findChild<AppBar*>()->backButton()->click();
  auto* again = openLoaded();
  EXPECT_TRUE(again->searchField()->text().isEmpty());
  // A filter left over from the first visit would show one row under an empty field.
  EXPECT_EQ(again->model()->rowCount(), 3);
}

}  // namespace
}  // namespace zemlora

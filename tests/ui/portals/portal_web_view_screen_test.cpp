/*
 * Checks the in-app portal page while the test plays the part of the web engine. Opening the
 * screen makes the fake web view store the page's callbacks, and the tests then call them to
 * report progress, success or failure. The screen answers with its page, its progress bar, or a
 * message with a browser button, whose click ends in the recording launcher. An address that is
 * not a web address must reach neither of the two plugins.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "screens_fixture.h"
#include "terrawick/plugins/url_launcher.h"
#include "terrawick/plugins/webview_window.h"
#include "ui/portals/portal_web_view_screen.h"

namespace zemlora {
namespace {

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

// A web view whose page is a plain widget; the test plays the page's load events.
class FakeWebview : public terrawick::plugins::WebviewWindow {
public:
  QCoro::Task<std::optional<QUrl>> signIn(QUrl, QString, QString) override { co_return std::nullopt; }
  QWidget* createPage(QUrl url, terrawick::plugins::WebPageEvents pageEvents, QWidget* parent) override {
    asked << url.toString();
    // The callbacks of the page made last replace the earlier ones, so a test drives the screen it
    // has just opened.
    events = std::move(pageEvents);
    // The parent owns the widget, so it goes when the screen's widgets go.
    return new QWidget(parent);
  }
  QStringList asked;
  terrawick::plugins::WebPageEvents events;
};

class PortalPageView : public ::testing::Test {
protected:
  PortalWebViewScreen* open(const QString& url) {
    return env.open<PortalWebViewScreen>(QStringLiteral("UP Bhulekh"), url, true);
  }

  // Both plugins come before the environment, which receives their addresses, and so they outlive
  // it.
  RecordingLauncher launcher;
  FakeWebview webview;
  ScreensEnv env{{}, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
                   const QByteArray wanted(name);
                   if (wanted == terrawick::plugins::UrlLauncher::kRegistrarName) return &launcher;
                   if (wanted == terrawick::plugins::WebviewWindow::kRegistrarName) return &webview;
                   return nullptr;
                 })};
};

TEST_F(PortalPageView, ShowsThePortalInTheInAppPageWithItsProgress) {
  auto* screen = open(QStringLiteral("https://upbhulekh.example.gov.in"));
  EXPECT_EQ(webview.asked, QStringList{"https://upbhulekh.example.gov.in"});
  ASSERT_NE(screen->page(), nullptr);
  EXPECT_TRUE(screen->page()->isVisible());
  EXPECT_TRUE(screen->message().isEmpty());
  EXPECT_EQ(screen->browserButton(), nullptr);
  // The bar is there before the first report arrives, so a slow start does not look like an empty
  // page.
  EXPECT_TRUE(screen->progressBar()->isVisible());

  webview.events.progress(40);
  EXPECT_EQ(screen->progress(), 40);
  EXPECT_EQ(screen->progressBar()->value(), 40);
  EXPECT_TRUE(screen->progressBar()->isVisible());
  webview.events.progress(100);
  webview.events.finished(true);
  EXPECT_FALSE(screen->progressBar()->isVisible());
  EXPECT_TRUE(screen->page()->isVisible());
}

TEST_F(PortalPageView, APageThatFailsToLoadSaysSoAndOffersTheBrowser) {
  auto* screen = open(QStringLiteral("https://upbhulekh.example.gov.in"));
  webview.events.progress(10);
  // The page is hidden after a failed load, and the message and the browser button take its place.
  webview.events.finished(false);
  EXPECT_FALSE(screen->page()->isVisible());
  EXPECT_FALSE(screen->progressBar()->isVisible());
  EXPECT_TRUE(screen->message().contains("could not be loaded"));
  ASSERT_NE(screen->browserButton(), nullptr);
  EXPECT_TRUE(screen->browserButton()->isVisible());
  screen->browserButton()->click();
  EXPECT_EQ(launcher.launched, QStringList{"https://upbhulekh.example.gov.in"});
}

TEST_F(PortalPageView, AnAddressOffTheWebIsNeitherLoadedNorHandedToTheBrowser) {
  for (const QString url : {"file:///etc/passwd", "javascript:alert(1)", "intent://open#Intent;end"}) {
    // Names the address in a failure message, since the same checks run for three of them.
    SCOPED_TRACE(url.toStdString());
    auto* screen = open(url);
    EXPECT_EQ(screen->page(), nullptr);
    EXPECT_TRUE(screen->message().contains("not a web address"));
    EXPECT_EQ(screen->browserButton(), nullptr);
  }
  // Checked after the loop, so it covers the three addresses together.
  EXPECT_TRUE(webview.asked.isEmpty());
  EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(PortalPageView, EventsAfterTheScreenClosedAreDropped) {
  auto* screen = open(QStringLiteral("https://upbhulekh.example.gov.in"));
  // A copy keeps the callbacks alive after the screen, as a web page that is still closing would.
  const auto events = webview.events;
  QPointer<PortalWebViewScreen> guard(screen);
  env.navigator->pop();
  // No event loop runs here, so the deferred delete has to be carried out by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The calls below prove something only if the screen is really gone by now.
  ASSERT_TRUE(guard.isNull());
  events.progress(50);  // the page may still report while it goes
  events.finished(false);
  EXPECT_TRUE(launcher.launched.isEmpty());
}

}  // namespace
}  // namespace zemlora

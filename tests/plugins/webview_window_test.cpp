/*
 * Drives the sign-in window and the in-app page of WebEngineWebviewWindow against loopback HTTP
 * servers. FakeProvider answers the authorize address and either sends the browser on to the
 * callback or stays on its page, while SignInRun starts the sign-in coroutine and stores its
 * answer or error. The tests then spin the Qt event loop until that outcome, a page event or a
 * title arrives, because both the engine and the coroutine need the loop to get on. The rest
 * checks which addresses count as web addresses and where the keyboard focus goes around a page
 * load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineView>

#include "loopback_server.h"
#include "webview_window/guarded_web_page.h"
#include "webview_window/private_web_view.h"
#include "webview_window/sign_in_dialog.h"
#include "webview_window/web_engine_webview_window.h"

namespace terrawick::plugins {
namespace {

using zemlora::test::LoopbackServer;

// QtWebEngine asks for shared OpenGL contexts before the application exists.
const bool kSharedContexts = [] {
  // This initialiser of a namespace-scope constant runs before main, so the attribute is set
  // before main can build a QApplication.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

// No server is started for this address here, so a sign-in has to end on the navigation to it, not
// on a loaded page.
const QString kCallback = QStringLiteral("http://localhost:3000/");
// An upper bound, not a delay: qWaitFor returns as soon as its condition holds.
constexpr int kPageTimeoutMs = 30000;

// A request carries only path and query, so a made-up host is put in front to get a full URL that
// QUrlQuery can take apart. Only the query is read from the result.
QUrl addressOf(const LoopbackServer::Request& request) {
  return QUrl(QStringLiteral("http://provider") + QString::fromUtf8(request.path));
}

// A provider that sends the browser back to the callback with the token and the state it was given,
// by a server redirect or by a script, or that just shows its sign-in page.
class FakeProvider {
public:
  enum class Road { ServerRedirect, ScriptRedirect, StaysOnPage };
  explicit FakeProvider(Road road) : _road(road) {}

  QUrl authorizeUrl(const QString& state) const {
    return server.url(QStringLiteral("/o/oauth2/v2/auth?response_type=token&state=") + state);
  }
  // The token and state stand in the fragment, which a browser does not send to servers. For
  // "st-42" the address ends in "&state=st-42"; the provider and the test both build it here, so
  // they compare the same text.
  static QString callbackFor(const QString& state) {
    return kCallback + QStringLiteral("#access_token=tok-1&token_type=Bearer&state=") + state;
  }

  // The handler captures this, so a provider must stay where it was built. Members initialise in
  // declaration order, so the server exists before _road has its value; the handler reads _road
  // only when a request is answered.
  LoopbackServer server{[this](const LoopbackServer::Request& request) {
    if (!request.path.startsWith("/o/oauth2/v2/auth")) return LoopbackServer::response(404, "text/plain", "no");
    const QString back = callbackFor(QUrlQuery(addressOf(request)).queryItemValue(QStringLiteral("state")));
    switch (_road) {
      case Road::ServerRedirect:
        return LoopbackServer::response(302, "text/html", "", {{"Location", back.toUtf8()}});
      case Road::ScriptRedirect:
        // The page loads first and its script leaves it 10 ms later, so the callback arrives as a
        // navigation started by the page and not as part of the first request.
        return LoopbackServer::response(
            200, "text/html",
            "<html><head><title>Fake provider</title></head><body><p>Signing in…</p><script>"
            "setTimeout(function(){ location.replace('" + back.toUtf8() + "'); }, 10);</script></body></html>");
      case Road::StaysOnPage:
        break;
    }
    // The title is what the closing test waits for before it sends a key or closes the dialog.
    return LoopbackServer::response(200, "text/html",
                                    "<html><head><title>Fake provider</title></head><body>"
                                    "<h1>Sign in with Fake</h1><input name='email'></body></html>");
  }};

private:
  Road _road;
};

// Runs signIn and keeps its answer once it comes.
struct SignInRun {
  // Window, address and this are passed as parameters, not captured: the lambda is a temporary
  // that dies with this statement, while parameters live on in the coroutine frame. The window is
  // still a reference and self points here, so neither object may move or die before the run is
  // done.
  SignInRun(WebviewWindow& window, QUrl authorize) {
    _task.emplace([](WebviewWindow& w, QUrl url, SignInRun* self) -> QCoro::Task<void> {
      try {
        self->answer = co_await w.signIn(std::move(url), kCallback, QStringLiteral("Authenticate"));
      } catch (const PlatformError& error) {
        // A PlatformError is kept as text and the run still counts as done. Another kind of
        // exception would skip the line that sets done, and waitDone would time out.
        self->error = error.message();
      }
      self->done = true;
    }(window, std::move(authorize), this));
  }
  bool waitDone() { return QTest::qWaitFor([this] { return done; }, kPageTimeoutMs); }

  bool done = false;
  // Empty while the run goes on, after an error and after a closed window alike, so read it
  // together with done and error.
  std::optional<QUrl> answer;
  QString error;

private:
  std::optional<QCoro::Task<void>> _task;
};

// Hidden dialogs are passed over, since a closed one can still be among the top-level widgets
// until it is deleted. Returns null when none is visible.
SignInDialog* openDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<SignInDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

class SignInWindow : public ::testing::TestWithParam<FakeProvider::Road> {};

TEST_P(SignInWindow, ReturnsTheCallbackAddressWithItsStateWithoutLoadingIt) {
  FakeProvider provider(GetParam());
  QWidget host;
  WebEngineWebviewWindow window(&host);
  SignInRun run(window, provider.authorizeUrl(QStringLiteral("st-42")));
  ASSERT_TRUE(run.waitDone());
  EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
  ASSERT_TRUE(run.answer.has_value());
  EXPECT_EQ(run.answer->toString(), FakeProvider::callbackFor(QStringLiteral("st-42")));
  EXPECT_EQ(provider.server.requests().size(), 1);
  // The answer may come before the dialog is gone, so its disappearance is waited for and not
  // checked at once.
  EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }, kPageTimeoutMs));
}

// StaysOnPage is left out: it never reaches the callback, so the run would only time out.
INSTANTIATE_TEST_SUITE_P(ProviderRoads, SignInWindow,
                         ::testing::Values(FakeProvider::Road::ServerRedirect, FakeProvider::Road::ScriptRedirect));

TEST(SignInWindowClosing, EscOrClosingTheWindowReturnsNone) {
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Esc" : "close");
    FakeProvider provider(FakeProvider::Road::StaysOnPage);
    QWidget host;
    host.show();
    WebEngineWebviewWindow window(&host);
    SignInRun run(window, provider.authorizeUrl(QStringLiteral("st-1")));
    SignInDialog* dialog = nullptr;
    // Waits for the page title and not just for the dialog, so that Esc meets a loaded page which
    // may have taken the focus.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          dialog = openDialog();
          return dialog && dialog->view()->title() == QStringLiteral("Fake provider");
        },
        kPageTimeoutMs));
    EXPECT_EQ(dialog->windowTitle(), "Authenticate");
    EXPECT_EQ(dialog->parentWidget(), &host);
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    if (byEscape) {
      QWidget* focus = QApplication::focusWidget();
      // The engine's inner widget may hold the focus, and a real Esc would go there first. The key
      // is sent to that widget if it belongs to the dialog, else to the dialog itself.
      QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
    } else {
      dialog->close();
    }
    ASSERT_TRUE(run.waitDone());
    EXPECT_TRUE(run.error.isEmpty());
    // Leaving the dialog is an ordinary outcome: no error and no address.
    EXPECT_FALSE(run.answer.has_value());
  }
}

TEST(SignInWindowClosing, RefusesAnAuthorizeAddressThatIsNotOnTheWeb) {
  WebEngineWebviewWindow window(nullptr);
  SignInRun run(window, QUrl(QStringLiteral("file:///etc/passwd")));
  ASSERT_TRUE(run.waitDone());
  // A refused address comes back as an error, which tells it apart from a window the user closed.
  EXPECT_FALSE(run.error.isEmpty());
  EXPECT_EQ(openDialog(), nullptr);
}

TEST(GuardedWebPage, GoesOnlyToWebAddresses) {
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"https://upbhulekh.example.gov.in/", true}, {"http://127.0.0.1:8080/a?b=c", true},
      {"HTTPS://Example.org", true},               {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},              {"data:text/html,<b>x</b>", false},
      {"ftp://example.org/", false},               {"http:///no-host", false},
  };
  for (const auto& c : cases) EXPECT_EQ(GuardedWebPage::isWebAddress(QUrl(QString::fromUtf8(c.url))), c.web) << c.url;
}

// An in-app page: its events, and nothing for addresses off the web.
struct PageEvents {
  QList<int> progress;
  // Empty until the load ends, so a failed load (false) differs from one still running.
  std::optional<bool> finished;
  WebPageEvents events() {
    return {[this](int percent) { progress << percent; }, [this](bool ok) { finished = ok; }};
  }
};

TEST(WebPage, LoadsAWebPageAndReportsItsProgress) {
  LoopbackServer server([](const LoopbackServer::Request&) {
    return LoopbackServer::response(200, "text/html", "<html><head><title>Bhulekh</title></head><body>Khatauni</body></html>");
  });
  QWidget parent;
  PageEvents seen;
  WebEngineWebviewWindow window(nullptr);
  QWidget* page = window.createPage(server.url(QStringLiteral("/")), seen.events(), &parent);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parentWidget(), &parent);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.finished.has_value(); }, kPageTimeoutMs));
  EXPECT_TRUE(*seen.finished);
  ASSERT_FALSE(seen.progress.isEmpty());
  EXPECT_EQ(seen.progress.last(), 100);
  EXPECT_EQ(qobject_cast<QWebEngineView*>(page)->title(), "Bhulekh");
}

TEST(WebPage, ReportsAPageThatCannotBeReached) {
  QTcpServer closed;
  // Listening without a port number lets the system pick a free one. Once closed, that port has no
  // listener, so the connection is refused quickly without relying on a fixed number.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  QWidget parent;
  PageEvents seen;
  WebEngineWebviewWindow window(nullptr);
  ASSERT_NE(window.createPage(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), seen.events(), &parent), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.finished.has_value(); }, kPageTimeoutMs));
  EXPECT_FALSE(*seen.finished);
}

TEST(WebPage, MakesNoPageForAnAddressOffTheWeb) {
  QWidget parent;
  WebEngineWebviewWindow window(nullptr);
  // Refusal shows as a null page and not as a failed load, so no events are needed to learn of it.
  EXPECT_EQ(window.createPage(QUrl(QStringLiteral("file:///etc/passwd")), {}, &parent), nullptr);
  EXPECT_EQ(window.createPage(QUrl(QStringLiteral("javascript:alert(1)")), {}, &parent), nullptr);
}

// The web engine swaps the widget that takes the keys when a page loads; the keys must follow it
// rather than fall back to a container around the view.
TEST(WebPageKeys, FocusStaysInThePageWhenItLoadsAndAClickGivesItBack) {
  LoopbackServer server([](const LoopbackServer::Request&) {
    return LoopbackServer::response(200, "text/html", "<html><head><title>T</title></head><body><input></body></html>");
  });
  QWidget top;
  // Lets the container itself take the focus. Without this, focus falling back to it could go
  // unnoticed.
  top.setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(&top);
  auto* other = new QLineEdit(&top);
  layout->addWidget(other);
  auto* view = new PrivateWebView(&top);
  layout->addWidget(view);
  top.resize(500, 400);
  top.show();
  view->setFocus();
  view->load(server.url("/"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == "T"; }, kPageTimeoutMs));
  // The window's own focus: without a window manager no window is active.
  auto focusInView = [&] { return top.focusWidget() && view->isAncestorOf(top.focusWidget()); };
  EXPECT_TRUE(QTest::qWaitFor(focusInView, 2000));

  // Takes the focus out of the view first; otherwise the click would prove nothing.
  other->setFocus();
  ASSERT_FALSE(focusInView());
  // The view hands its focus to an inner widget through the focus proxy. A synthetic click goes
  // straight to the widget named, so it must be aimed at that one when it exists.
  QWidget* page = view->focusProxy() ? view->focusProxy() : view;
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(QTest::qWaitFor(focusInView, 2000));
}

}  // namespace
}  // namespace terrawick::plugins

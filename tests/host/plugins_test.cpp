/*
 * Runs the host's plugins inside a live engine and checks their answers, their errors and their
 * effect on the window and the session bus. The fixture opens a window, fetches the runtime that
 * the loaded application library stored, and builds a directory that looks plugins up by name in
 * that runtime. Tests take an interface from the directory and finish its coroutines with runTask,
 * which hands back the result or lets the PlatformError through. The runtime belongs to the
 * running engine, so the directory is of use only while the window is open.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QLibrary>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "engine_host_window.h"
#include "platform/plugin_directory.h"
#include <QDir>
#include <QUrl>

#include "temp_home.h"
#include "terrawick/app_runtime.h"
#include "terrawick/plugins/bring_to_front.h"
#include "terrawick/plugins/cloud_core.h"
#include "terrawick/plugins/connectivity.h"
#include "terrawick/plugins/file_selector.h"
#include "terrawick/plugins/pdf_render.h"
#include "terrawick/plugins/permissions.h"
#include "terrawick/plugins/printing.h"
#include "terrawick/plugins/screen_info.h"
#include "terrawick/plugins/share.h"
#include "terrawick/plugins/url_launcher.h"
#include "terrawick/plugins/webview_window.h"
#include "terrawick/plugins/window_manager.h"

using namespace terrawick::plugins;
using terrawick::host::EngineHostWindow;
using terrawick::host::EngineProject;
using zemlora::test::runTask;

namespace {

// A running engine with the host's plugins, reached through the application's typed directory.
class PluginsTest : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
    // _plugins without checking it first.
    ASSERT_TRUE(_window.openWindow("terrawick", QPoint(10, 10), QSize(1280, 720)));
    // Opening a library that is already loaded gives the same instance, so the accessor reads the
    // variable that the running application set. The temporary QLibrary does not unload it when it
    // goes away.
    auto runtimeOf = reinterpret_cast<terrawick::AppRuntime* (*)()>(
        QLibrary(QStringLiteral(TEST_DATA_DIR "/app.so")).resolve("test_app_runtime"));
    ASSERT_NE(runtimeOf, nullptr);
    // The wait runs the event loop, so an entry that is called after openWindow returns still gets
    // its turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runtimeOf() != nullptr; }, 3000));
    terrawick::AppRuntime* runtime = runtimeOf();
    _plugins = zemlora::platform::PluginDirectory([runtime](const char* name) { return runtime->plugin(name); });
  }

  // Declared before _plugins and so destroyed after it: the directory's lookup holds a bare
  // pointer to this window's runtime.
  EngineHostWindow _window{EngineProject::forDataFolder(TEST_DATA_DIR)};
  zemlora::platform::PluginDirectory _plugins;
};

}  // namespace

// EXPECT rather than ASSERT, so one run names each interface that is missing.
TEST_F(PluginsTest, EveryInterfaceFindsThePluginTheHostRegistered) {
  EXPECT_NE(_plugins.get<DocumentDatabase>(), nullptr);
  EXPECT_NE(_plugins.get<Connectivity>(), nullptr);
  EXPECT_NE(_plugins.get<WebviewWindow>(), nullptr);
  EXPECT_NE(_plugins.get<FileSelector>(), nullptr);
  EXPECT_NE(_plugins.get<CloudCore>(), nullptr);
  EXPECT_NE(_plugins.get<PdfRender>(), nullptr);
  EXPECT_NE(_plugins.get<Permissions>(), nullptr);
  EXPECT_NE(_plugins.get<Printing>(), nullptr);
  EXPECT_NE(_plugins.get<ScreenInfo>(), nullptr);
  EXPECT_NE(_plugins.get<Share>(), nullptr);
  EXPECT_NE(_plugins.get<UrlLauncher>(), nullptr);
  EXPECT_NE(_plugins.get<WindowManager>(), nullptr);
  EXPECT_NE(_plugins.get<BringToFront>(), nullptr);
}

TEST_F(PluginsTest, WindowManagerCentresSetsMinimumSizeAndTitleThenShows) {
  WindowManager& windows = _plugins.require<WindowManager>();
  bool shown = false;
  WindowOptions options;
  options.center = true;
  options.minimumSize = QSize(450, 500);
  options.title = "Zemlora";
  // The flag is set after both awaits, so the wait below ends once show and focus have both
  // finished.
  runTask(windows.waitUntilReadyToShow(options, [&]() -> QCoro::Task<> {
    co_await windows.show();
    co_await windows.focus();
    shown = true;
  }));
  QWidget* frame = _window.windowHandle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Zemlora");
  EXPECT_EQ(frame->minimumSize(), QSize(450, 500));
  EXPECT_EQ(frame->size(), QSize(1280, 720));  // no size option: the host's size stays
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // frameGeometry takes in the title bar and borders, so the whole window is centred, not its
  // content. Two pixels absorb the rounding of halved odd sizes.
  EXPECT_LE(std::abs(frame->frameGeometry().center().x() - area.center().x()), 2);
  EXPECT_LE(std::abs(frame->frameGeometry().center().y() - area.center().y()), 2);

  runTask(windows.setMaximizable(false));
  // Qt hides a widget when its window flags change, so the plugin has to show it again; the next
  // check covers that.
  EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(frame->isVisible());  // changing the buttons keeps the window on screen
  runTask(windows.setMaximizable(true));
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(PluginsTest, UrlLauncherOpensWebAddressesOnly) {
  UrlLauncher& launcher = _plugins.require<UrlLauncher>();
  EXPECT_TRUE(runTask(launcher.canLaunch(QUrl("https://zemlora.in/help"))));
  EXPECT_TRUE(runTask(launcher.canLaunch(QUrl("http://example.org"))));
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "https://", "zemlora://x"}) {
    EXPECT_FALSE(runTask(launcher.canLaunch(QUrl(address)))) << address;
    EXPECT_FALSE(runTask(launcher.launch(QUrl(address)))) << address;
  }
}

TEST_F(PluginsTest, DesktopServicesAnswer) {
  const QStringList kinds = runTask(_plugins.require<Connectivity>().check());
  ASSERT_FALSE(kinds.isEmpty());
  for (const QString& kind : kinds)
    EXPECT_TRUE(QStringList({"wifi", "ethernet", "mobile", "vpn", "bluetooth", "other", "none"}).contains(kind)) << qPrintable(kind);
  // "none" means no connection, so it stands alone: offline is the list {"none"}, not an empty
  // list.
  if (kinds.contains("none")) {
    EXPECT_EQ(kinds.size(), 1);
  }

  QList<Permission> wanted;
  wanted << Permission::Notification;
  const auto answer = runTask(_plugins.require<Permissions>().request(wanted));
  EXPECT_EQ(answer.at(Permission::Notification), PermissionStatus::Granted);

  // The refused call comes first, so the second also shows that a failure leaves the plugin able
  // to take valid options.
  EXPECT_THROW(runTask(_plugins.require<CloudCore>().initializeApp({})), PlatformError);
  CloudOptions options;
  options.apiKey = "key";
  options.appId = "app";
  options.projectId = "project";
  EXPECT_NO_THROW(runTask(_plugins.require<CloudCore>().initializeApp(options)));

  EXPECT_FALSE(runTask(_plugins.require<ScreenInfo>().displays()).isEmpty());
}

TEST_F(PluginsTest, FeaturesNotBuiltYetSaySo) {
  // Caught by hand because the code and the message are both inspected; FAIL is reached only when
  // nothing was thrown.
  try {
    runTask(_plugins.require<Printing>().printPdf(QByteArray("%PDF"), QStringLiteral("job")));
    FAIL() << "expected a not-available error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.code(), "not_available");
    EXPECT_TRUE(error.message().contains("not available")) << qPrintable(error.message());
  }
}

// The desktop's file manager on a private session bus: it records what it is asked to show.
class FakeFileManager final : public QDBusVirtualObject {
public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Returning false tells Qt the message was not handled, so calls to another interface or
    // member are not recorded.
    if (message.interface() != "org.freedesktop.FileManager1" || message.member() != "ShowItems") return false;
    // The first argument is the list of URIs. Items from repeated calls add up, so a duplicate
    // call would show in the comparison.
    shown << message.arguments().value(0).toStringList();
    // Returning true sends no reply by itself; without this one a caller that waits would run into
    // its timeout.
    connection.send(message.createReply());
    return true;
  }
  QStringList shown;
};

TEST_F(PluginsTest, SharingShowsTheFileInTheFileManagerOverTheSessionBus) {
  const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
  if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QProcess bus;
  // --nofork keeps the daemon as our child, so kill reaches it, and --print-address=1 writes its
  // address to standard output.
  bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
  ASSERT_TRUE(bus.waitForReadyRead(10000));
  // trimmed drops the line end, which would otherwise become part of the address.
  const QString address = QString::fromUtf8(bus.readLine()).trimmed();
  // This process's session bus is the private one (each test runs in its own process).
  qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
  {
    QDBusConnection service = QDBusConnection::connectToBus(address, "file-manager");
    ASSERT_TRUE(service.isConnected());
    FakeFileManager fileManager;
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));

    zemlora::test::TempHome home;
    // The space and the # both need escaping: "a #1.pdf" must arrive as "a%20%231.pdf", since a
    // bare # would start a URL fragment.
    const QString path = home.file("Zemlora Report/a #1.pdf");
    QDir().mkpath(home.file("Zemlora Report"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    runTask(_plugins.require<Share>().shareFiles({path}, {}));
    EXPECT_EQ(fileManager.shown, QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    EXPECT_TRUE(fileManager.shown.value(0).endsWith("/Zemlora%20Report/a%20%231.pdf"));
    // Unregistered while fileManager is still alive, as the connection refers to it by pointer.
    service.unregisterObject("/org/freedesktop/FileManager1");
  }
  QDBusConnection::disconnectFromBus("file-manager");
  bus.kill();
  bus.waitForFinished();
}

TEST_F(PluginsTest, SharingNothingOrAMissingFileSaysSo) {
  EXPECT_THROW(runTask(_plugins.require<Share>().shareFiles({}, {})), PlatformError);
  EXPECT_THROW(runTask(_plugins.require<Share>().shareFiles({"/no/such/report.pdf"}, {})), PlatformError);
}

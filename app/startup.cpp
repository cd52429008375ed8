#include "startup.h"

#include <iostream>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

#include "core/app/app_context.h"
#include "platform/preference_store.h"
#include "quarn/box.h"
#include "ui/shell/startup_error_view.h"
#include "terrawick/app_runtime.h"
#include "terrawick/plugins/permissions.h"
#include "terrawick/plugins/window_manager.h"
#include "ui/kit/theme.h"
#include "zemlora_app.h"

namespace zemlora {

namespace {

using terrawick::plugins::Permission;
using terrawick::plugins::WindowManager;
using WindowManagerOptions = terrawick::plugins::WindowOptions;

// This platform has no notification channels: initialising succeeds at once and there is no channel
// to create.
QCoro::Task<> initLocalNotification() { co_return; }

QCoro::Task<> showAndFocus(WindowManager& windows) {
  co_await windows.show();
  co_await windows.focus();
}

}  // namespace

AppContext* createAppContext(terrawick::AppRuntime& runtime) {
  const platform::HostInfo host = platform::HostInfo::fromRunningHost();
  const QString overrideFile =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
          .filePath(host.companyName + QLatin1Char('/') + host.productName + QStringLiteral("/settings.json"));
  AppContext::Services services{
      platform::Settings::load(runtime.dataPath(), overrideFile), host,
      platform::PluginDirectory([&runtime](const char* name) { return runtime.plugin(name); }),
      platform::PreferenceStore::defaultFilePath(host.companyName, host.productName), nullptr};
  // Owned by the engine's view: it lives as long as the root view, and goes before app.so unloads.
  return new AppContext(std::move(services), runtime.view());
}

QCoro::Task<> main(terrawick::AppRuntime& runtime) {
  try {
    // 1. The UI binding: theme and fonts.
    Theme::loadBundledFonts(QDir(runtime.dataPath()).filePath(QStringLiteral("fonts")));
    Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    AppContext* context = createAppContext(runtime);

    // 2. Window options; showing and focusing run alongside the next steps.
    WindowManager& windows = context->plugins().require<WindowManager>();
    co_await windows.ensureInitialized();
    WindowManagerOptions options;
    options.center = true;
    options.minimumSize = QSize(450, 500);
    options.title = QString::fromUtf8("Zemlora");
    co_await windows.waitUntilReadyToShow(options, [&windows] { return showAndFocus(windows); });

    // 3. Notification permission; the answer is not used.
    // (Lists are built step by step: GCC 12 mis-compiles initializer lists and QStringLiteral in coroutines.)
    QList<Permission> permissions;
    permissions.append(Permission::Notification);
    auto asking = context->plugins().require<terrawick::plugins::Permissions>().request(permissions);
    co_await std::move(asking);

    // 4. Local notifications.
    co_await initLocalNotification();

    // 5. The box store in the documents folder, and the assistant's chat box. A second running
    //    instance fails here: the box is locked by the first.
    //    (Tasks that may throw are named first: GCC 12 frees a throwing co_await's temporaries twice.)
    auto starting = context->boxStore().initInDocuments();
    co_await std::move(starting);
    const QString chatBox = QString::fromUtf8("virtual_amin_chats");
    auto opening = context->boxStore().openBox<quarn::ValueMap>(chatBox);
    co_await std::move(opening);

    // 6. The root view; the shared state objects are created when a view first reads them.
    runtime.runApp(new ZemloraApp(*context));
  } catch (const std::exception& error) {
    std::cerr << "Zemlora could not start: " << error.what() << std::endl;
    runtime.runApp(new StartupErrorView(QString::fromUtf8(error.what())));
  }
}

}  // namespace zemlora

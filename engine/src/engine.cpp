#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QScreen>
#include <QTimer>

#include "engine_view.h"
#ifdef _WIN32
#include <windows.h>
#include <shellscalingapi.h>

#include "native_view_win.h"
#endif
#include "terrawick/app_runtime.h"
#include "terrawick/engine.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/plugin.h"

using terrawick::engine::EngineView;

struct TwPluginRegistrar_ {
  TwEngine_* engine;
  std::string name;
};

struct TwEngine_ final : terrawick::AppRuntime {
  QLibrary library;
  TerrawickAppEntry entry = nullptr;
  QString assets;
  QString data;
  QStringList arguments;
  EngineView* engineView = nullptr;  // owned by the view controller
  std::map<std::string, std::unique_ptr<TwPluginRegistrar_>> registrars;
  std::map<std::string, std::unique_ptr<terrawick::plugins::Plugin>> plugins;
  std::vector<std::pair<TwTopLevelWindowProcDelegate, void*>> windowProcDelegates;
  bool started = false;

  QWidget* view() const override { return engineView; }
  void runApp(QWidget* root) override { engineView->setRoot(root); }
  terrawick::plugins::Plugin* plugin(const char* registrarName) const override {
    auto it = plugins.find(registrarName);
    return it == plugins.end() ? nullptr : it->second.get();
  }
  QStringList entrypointArguments() const override { return arguments; }
  QString assetsPath() const override { return assets; }
  QString dataPath() const override { return data; }
  void scheduleFrame() override {
    if (engineView) engineView->requestFrame();
  }

  void start() {
    if (started) return;
    started = true;
    // The entry runs on the loop, after the host has finished creating its window.
    QTimer::singleShot(0, engineView, [this] { entry(this); });
#ifdef _WIN32
    QTimer::singleShot(0, &runQtLoopInHost);
#endif
  }

#ifdef _WIN32
  // Qt's event loop, run inside the host's message dispatch: it dispatches the host's messages as the
  // host's own loop would, and with it the application can end the program (QCoreApplication::exit,
  // which only ends running loops) and deferred deletions run as under exec().
  static inline QEventLoop* qtLoop = nullptr;
  static inline bool hostEnding = false;
  static inline HWND container = nullptr;

  static void runQtLoopInHost() {
    if (qtLoop) return;
    QEventLoop loop;
    qtLoop = &loop;
    hostEnding = false;
    loop.exec();
    qtLoop = nullptr;
    if (hostEnding) {
      // The host's window is gone and its quit message may have been taken by Qt's loop: post it again.
      PostQuitMessage(0);
      return;
    }
    // The application ended the program: close the host's window, which ends the host's loop.
    HWND root = container ? GetAncestor(container, GA_ROOT) : nullptr;
    if (root && root != container) PostMessageW(root, WM_CLOSE, 0, 0);
  }
#endif
};

struct TwViewController_ {
  std::unique_ptr<TwEngine_> engine;
  std::unique_ptr<EngineView> view;
#ifdef _WIN32
  std::unique_ptr<terrawick::engine::NativeViewHost> native;
#endif
};

namespace {

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

extern "C" {

TwEngineRef TwEngineCreate(const TwEngineProperties* properties) {
  if (!properties || !properties->aotLibraryPath) return nullptr;
#ifdef _WIN32
  // The Windows host is a plain Win32 program: the engine brings Qt's application object itself.
  // It lives until the process ends; Qt runs from the host's message loop.
  if (!QCoreApplication::instance()) {
    // Qt's FreeType engine reads the font files itself; the GDI engine crashes on colour emoji fonts
    // under Wine.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    static int argc = 1;
    static char name[] = "terrawick";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
#endif
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::cerr << "terrawick engine: no QApplication exists." << std::endl;
    return nullptr;
  }
  auto engine = std::make_unique<TwEngine_>();
  const QString libraryPath = fromUtf8(properties->aotLibraryPath);
  engine->library.setFileName(libraryPath);
  if (!engine->library.load()) {
    std::cerr << "terrawick engine: cannot load " << libraryPath.toStdString() << ": "
              << engine->library.errorString().toStdString() << std::endl;
    return nullptr;
  }
  engine->entry = reinterpret_cast<TerrawickAppEntry>(engine->library.resolve(TERRAWICK_APP_ENTRY_SYMBOL));
  if (!engine->entry) {
    std::cerr << "terrawick engine: " << libraryPath.toStdString() << " has no application entry." << std::endl;
    return nullptr;
  }
  engine->assets = fromUtf8(properties->assetsPath);
  engine->data = QFileInfo(libraryPath).absolutePath();
  for (int i = 0; i < properties->entrypointArgc; ++i)
    engine->arguments << fromUtf8(properties->entrypointArgv[i]);
  return engine.release();
}

TwViewControllerRef TwViewControllerCreate(int width, int height, TwEngineRef engine) {
  if (!engine) return nullptr;
  auto controller = std::make_unique<TwViewController_>();
  controller->engine.reset(engine);
  controller->view = std::make_unique<EngineView>();
  controller->view->resize(width, height);
#ifdef _WIN32
  controller->native = std::make_unique<terrawick::engine::NativeViewHost>(controller->view.get(), width, height);
  controller->view->setProperty("twNativeWindow", QVariant::fromValue(reinterpret_cast<quintptr>(
                                                      controller->native->container())));
  TwEngine_::container = controller->native->container();
#endif
  engine->engineView = controller->view.get();
  engine->start();
  return controller.release();
}

void TwViewControllerDestroy(TwViewControllerRef controller) {
  if (!controller) return;
  // Plugins and the application's views go before the library that holds their code. Hidden first,
  // so that taking the views apart lays nothing out again.
  if (controller->view) controller->view->hide();
  controller->view.reset();
#ifdef _WIN32
  if (TwEngine_::container == controller->native->container()) TwEngine_::container = nullptr;
  controller->native.reset();
  if (TwEngine_::qtLoop) {
    TwEngine_::hostEnding = true;
    TwEngine_::qtLoop->exit(0);
  }
#endif
  controller->engine->windowProcDelegates.clear();
  controller->engine->plugins.clear();
  delete controller;
}

TwEngineRef TwViewControllerGetEngine(TwViewControllerRef controller) {
  return controller ? controller->engine.get() : nullptr;
}

TwViewRef TwViewControllerGetView(TwViewControllerRef controller) {
  return controller ? reinterpret_cast<TwViewRef>(controller->view.get()) : nullptr;
}

void TwViewControllerForceRedraw(TwViewControllerRef controller) {
  if (controller && controller->view) controller->view->requestFrame();
}

// On Linux Qt receives its window's events itself and none are offered; on Windows the plugins'
// delegates see each message of the host's window first.
int TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef controller, TwNativeWindow window,
                                             unsigned int message, uintptr_t wparam, intptr_t lparam,
                                             intptr_t* result) {
  if (!controller || !controller->engine) return 0;
  const auto delegates = controller->engine->windowProcDelegates;  // a delegate may unregister itself
  for (const auto& [delegate, userData] : delegates) {
    if (delegate(window, message, wparam, lparam, result, userData)) return 1;
  }
  return 0;
}

TwNativeWindow TwViewGetNativeWindow(TwViewRef view) {
#ifdef _WIN32
  auto* engineView = reinterpret_cast<EngineView*>(view);
  return engineView ? reinterpret_cast<TwNativeWindow>(engineView->property("twNativeWindow").value<quintptr>())
                    : nullptr;
#else
  return reinterpret_cast<EngineView*>(view);
#endif
}

TwPluginRegistrarRef TwEngineGetPluginRegistrar(TwEngineRef engine, const char* pluginName) {
  if (!engine || !pluginName) return nullptr;
  auto& slot = engine->registrars[pluginName];
  if (!slot) slot = std::make_unique<TwPluginRegistrar_>(TwPluginRegistrar_{engine, pluginName});
  return slot.get();
}

void TwEngineSetNextFrameCallback(TwEngineRef engine, TwVoidCallback callback, void* userData) {
  if (!engine || !engine->engineView || !callback) return;
  engine->engineView->addNextFrameCallback([callback, userData] { callback(userData); });
}

void TwEngineReloadSystemFonts(TwEngineRef engine) {
  if (!engine || !engine->engineView) return;
  // Re-resolve fonts everywhere by re-applying the application font.
  QApplication::setFont(QApplication::font());
  engine->engineView->requestFrame();
}

unsigned int TwGetDpiForMonitor(void* monitor) {
#ifdef _WIN32
  UINT x = 0;
  UINT y = 0;
  if (SUCCEEDED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y)) && x != 0) return x;
  HDC display = GetDC(nullptr);
  const int dpi = GetDeviceCaps(display, LOGPIXELSX);
  ReleaseDC(nullptr, display);
  return dpi > 0 ? static_cast<unsigned int>(dpi) : 96u;
#else
  const auto screens = QGuiApplication::screens();
  const auto index = reinterpret_cast<intptr_t>(monitor);
  QScreen* screen = index >= 0 && index < screens.size() ? screens[index] : QGuiApplication::primaryScreen();
  return screen ? static_cast<unsigned int>(qRound(96.0 * screen->devicePixelRatio())) : 96u;
#endif
}

void TwEngineResyncOutputStreams(void) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
}

const char* TwPluginRegistrarGetName(TwPluginRegistrarRef registrar) {
  return registrar ? registrar->name.c_str() : "";
}

TwNativeWindow TwPluginRegistrarGetView(TwPluginRegistrarRef registrar) {
  return registrar ? registrar->engine->engineView : nullptr;
}

void TwPluginRegistrarRegisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                          TwTopLevelWindowProcDelegate delegate, void* userData) {
  if (!registrar || !delegate) return;
  registrar->engine->windowProcDelegates.emplace_back(delegate, userData);
}

void TwPluginRegistrarUnregisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                            TwTopLevelWindowProcDelegate delegate, void* userData) {
  if (!registrar) return;
  auto& delegates = registrar->engine->windowProcDelegates;
  std::erase(delegates, std::make_pair(delegate, userData));
}

void TwPluginRegistrarPublish(TwPluginRegistrarRef registrar, void* plugin) {
  if (!registrar || !plugin) return;
  registrar->engine->plugins[registrar->name].reset(static_cast<terrawick::plugins::Plugin*>(plugin));
}

}  // extern "C"

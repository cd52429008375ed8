#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QScreen>
#include <QTimer>

#include "engine_view.h"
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
  }
};

struct TwViewController_ {
  std::unique_ptr<TwEngine_> engine;
  std::unique_ptr<EngineView> view;
};

namespace {

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

extern "C" {

TwEngineRef TwEngineCreate(const TwEngineProperties* properties) {
  if (!properties || !properties->aotLibraryPath) return nullptr;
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
  engine->engineView = controller->view.get();
  engine->start();
  return controller.release();
}

void TwViewControllerDestroy(TwViewControllerRef controller) {
  if (!controller) return;
  // Plugins and the application's views go before the library that holds their code.
  controller->view.reset();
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

int TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef, TwNativeWindow, unsigned int, uintptr_t, intptr_t,
                                             intptr_t*) {
  return 0;  // Qt receives its window's events itself on this platform.
}

TwNativeWindow TwViewGetNativeWindow(TwViewRef view) { return reinterpret_cast<EngineView*>(view); }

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
  const auto screens = QGuiApplication::screens();
  const auto index = reinterpret_cast<intptr_t>(monitor);
  QScreen* screen = index >= 0 && index < screens.size() ? screens[index] : QGuiApplication::primaryScreen();
  return screen ? static_cast<unsigned int>(qRound(96.0 * screen->devicePixelRatio())) : 96u;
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

void TwPluginRegistrarPublish(TwPluginRegistrarRef registrar, void* plugin) {
  if (!registrar || !plugin) return;
  registrar->engine->plugins[registrar->name].reset(static_cast<terrawick::plugins::Plugin*>(plugin));
}

}  // extern "C"

/*
 * Runs the engine inside a Qt window. onCreated turns the stored settings into engine properties,
 * creates the engine and its view controller, registers the plugins, embeds the view and asks for
 * a frame; the window stays hidden until that frame's callback shows it. The controller pointer is
 * shared by start-up, event handling and teardown, and null means there is nothing to forward to
 * or release.
 */
#include "engine_host_window.h"

#include <cstdio>

#include <QEvent>

namespace terrawick::host {

EngineProject EngineProject::forDataFolder(const std::string& folder) {
  EngineProject project;
  project.assetsPath = folder + "/assets";
  project.icuDataPath = folder + "/icudtl.dat";
  project.aotLibraryPath = folder + "/app.so";
  return project;
}

EngineHostWindow::EngineHostWindow(EngineProject project) : _project(std::move(project)) {}

// The base destructor also calls onDestroying through closeWindow, but by then the call resolves
// to the base version, so the controller must be released here.
EngineHostWindow::~EngineHostWindow() {
  if (_viewController) {
    TwViewControllerRef controller = _viewController;
    _viewController = nullptr;
    TwViewControllerDestroy(controller);
  }
}

bool EngineHostWindow::onCreated() {
  if (!HostWindow::onCreated()) return false;
  const QSize client = clientSize();

  // These pointers lead into _project's strings, so the arguments must not change while the engine
  // reads them.
  std::vector<const char*> argv;
  for (const auto& argument : _project.entrypointArguments) argv.push_back(argument.c_str());
  TwEngineProperties properties{};
  properties.assetsPath = _project.assetsPath.c_str();
  properties.icuDataPath = _project.icuDataPath.c_str();
  properties.aotLibraryPath = _project.aotLibraryPath.c_str();
  properties.entrypoint = _project.entrypoint.c_str();
  properties.entrypointArgc = static_cast<int>(argv.size());
  properties.entrypointArgv = argv.data();
  properties.gpuPreference = _project.gpuPreference;
  properties.uiThreadPolicy = _project.uiThreadPolicy;

  TwEngineRef engine = TwEngineCreate(&properties);
  TwViewControllerRef controller = TwViewControllerCreate(client.width(), client.height(), engine);
  if (!controller) std::fputs("Failed to create view controller.\n", stderr);

  if (_viewController) TwViewControllerDestroy(_viewController);
  _viewController = controller;
  // After a failure here a controller that does exist stays stored; onDestroying or the destructor
  // releases it later.
  if (!_viewController || !TwViewControllerGetEngine(_viewController) || !TwViewControllerGetView(_viewController))
    return false;

  engine = TwViewControllerGetEngine(_viewController);
  registerNativePlugins(engine);
  embedChild(TwViewGetNativeWindow(TwViewControllerGetView(_viewController)));
  TwEngineSetNextFrameCallback(engine, &EngineHostWindow::showOnFirstFrame, this);
  // A frame must be pending even if the engine finished one before the callback was set.
  TwViewControllerForceRedraw(_viewController);
  return true;
}

void EngineHostWindow::showOnFirstFrame(void* self) { static_cast<EngineHostWindow*>(self)->makeVisible(); }

// Can run more than once, from closeWindow and from the frame's destruction, hence the early
// return.
void EngineHostWindow::onDestroying() {
  if (!_viewController) return;
  TwViewControllerRef controller = _viewController;
  _viewController = nullptr;
  TwViewControllerDestroy(controller);
}

bool EngineHostWindow::handleWindowEvent(QEvent* event) {
  if (event->type() == QEvent::ApplicationFontChange && _viewController)
    TwEngineReloadSystemFonts(TwViewControllerGetEngine(_viewController));
  // False lets Qt go on to handle the font change as well.
  return false;
}

}  // namespace terrawick::host

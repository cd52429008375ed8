/*
 * Runs the engine inside a Win32 window. onCreated converts the settings to UTF-8, creates the
 * engine and its view controller, registers the plugins, embeds the view and requests a frame,
 * whose callback makes the window visible. From then on window messages pass through the
 * controller before the base class sees them. Teardown clears the stored controller before
 * destroying it, so a message arriving meanwhile goes directly to the base.
 */
#include "engine_host_window.h"

#include <cstdio>

#include "text_conversion.h"

namespace terrawick::host {

EngineHostWindow::EngineHostWindow(EngineProject project) : _project(std::move(project)) {}

// A virtual call made by the base destructor no longer reaches this class's onDestroying, so a
// controller that is still held has to be released here.
EngineHostWindow::~EngineHostWindow() {
  if (_viewController) {
    TwViewControllerRef controller = _viewController;
    _viewController = nullptr;
    TwViewControllerDestroy(controller);
  }
}

bool EngineHostWindow::onCreated() {
  if (!Win32Window::onCreated()) return false;
  const RECT frame = clientRect();

  // The engine takes UTF-8 paths.
  const std::string assets = utf16ToUtf8(_project.assetsPath.c_str());
  // The converted paths need named variables: the properties hold bare pointers, and a temporary
  // string would be gone before TwEngineCreate reads them.
  const std::string icuData = utf16ToUtf8(_project.icuDataPath.c_str());
  const std::string aotLibrary = utf16ToUtf8(_project.aotLibraryPath.c_str());
  std::vector<const char*> argv;
  for (const auto& argument : _project.entrypointArguments) argv.push_back(argument.c_str());
  TwEngineProperties properties{};
  properties.assetsPath = assets.c_str();
  properties.icuDataPath = icuData.c_str();
  properties.aotLibraryPath = aotLibrary.c_str();
  properties.entrypoint = _project.entrypoint.c_str();
  properties.entrypointArgc = static_cast<int>(argv.size());
  properties.entrypointArgv = argv.data();
  properties.gpuPreference = _project.gpuPreference;
  properties.uiThreadPolicy = _project.uiThreadPolicy;

  TwEngineRef engine = TwEngineCreate(&properties);
  TwViewControllerRef controller = TwViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, engine);
  if (!controller) {
    std::fputs("Failed to create view controller.\n", stderr);
    std::fflush(stderr);
  }

  if (_viewController) TwViewControllerDestroy(_viewController);
  _viewController = controller;
  // A missing controller, engine or view fails the start before any plugin is registered or
  // callback set.
  if (!_viewController || !TwViewControllerGetEngine(_viewController) || !TwViewControllerGetView(_viewController))
    return false;

  engine = TwViewControllerGetEngine(_viewController);
  registerNativePlugins(engine);
  embedChild(static_cast<HWND>(TwViewGetNativeWindow(TwViewControllerGetView(_viewController))));
  // The callback receives this as an untyped pointer, which showOnFirstFrame casts back.
  TwEngineSetNextFrameCallback(engine, &EngineHostWindow::showOnFirstFrame, this);
  // A frame must be pending even if the engine finished one before the callback was set.
  TwViewControllerForceRedraw(_viewController);
  return true;
}

void EngineHostWindow::showOnFirstFrame(void* self) { static_cast<EngineHostWindow*>(self)->makeVisible(); }

void EngineHostWindow::onDestroying() {
  if (!_viewController) return;
  TwViewControllerRef controller = _viewController;
  _viewController = nullptr;
  TwViewControllerDestroy(controller);
}

// A message the engine reports as handled ends here with the engine's result; the base class never
// sees it.
LRESULT EngineHostWindow::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (_viewController) {
    intptr_t result = 0;
    if (TwViewControllerHandleTopLevelWindowProc(_viewController, window, message, wparam, lparam, &result))
      return result;
  }
  // Tested again because a null controller merely skips the block above. The message still
  // continues to the base afterwards.
  if (message == WM_FONTCHANGE && _viewController)
    TwEngineReloadSystemFonts(TwViewControllerGetEngine(_viewController));
  return Win32Window::handleWindowMessage(window, message, wparam, lparam);
}

}  // namespace terrawick::host

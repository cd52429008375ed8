#pragma once

#include "engine_project.h"
#include "terrawick/engine.h"
#include "win32_window.h"

namespace terrawick::host {

// The main window: starts the engine with the application, registers the native plugins in their
// fixed order, embeds the engine's view and shows itself on the engine's first frame. Every window
// message is offered to the engine first.
class EngineHostWindow : public Win32Window {
public:
  explicit EngineHostWindow(EngineProject project);
  ~EngineHostWindow() override;

  TwViewControllerRef viewController() const { return _viewController; }

protected:
  LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool onCreated() override;
  void onDestroying() override;

private:
  static void showOnFirstFrame(void* self);

  EngineProject _project;
  TwViewControllerRef _viewController = nullptr;
};

// Registers the thirteen native plugins with the engine, in their fixed order.
void registerNativePlugins(TwEngineRef engine);

}  // namespace terrawick::host
